// ESLint's recommended rules for the browser page (ES modules) and its Node test scripts.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['frontends/web/page/**/*.js'],
    languageOptions: {sourceType: 'module', globals: globals.browser},
  },
  {
    files: ['frontends/web/service_worker.js'],
    languageOptions: {sourceType: 'script', globals: globals.serviceworker},
  },
  {
    files: ['tests/web/**/*.js', 'bench/**/*.js'],
    languageOptions: {sourceType: 'commonjs', globals: globals.node},
  },
];
