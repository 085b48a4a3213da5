// The game's core as a WebAssembly module. This one object is handed to the module's factory,
// which fills in its runtime (FS, ccall, the exported handlers); `page` is what the core calls.
export const core = {
  page: null,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
