// Emscripten gives a program a fixed environment of its own; volpara-cli.js takes Node's, so
// VOLPARA_SETTINGS, HOME and XDG_CONFIG_HOME reach it as they reach the native program.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
