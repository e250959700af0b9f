// SPDX-License-Identifier: MIT
// Linked into every program by wasm32-emscripten.cmake (--pre-js): under Node, getenv sees the
// environment of the process; in a web page, the page's query parameters (?NAME=value).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process === 'object' && process.env) {
    Object.assign(ENV, process.env);
  } else if (typeof location === 'object') {
    new URLSearchParams(location.search).forEach(function (value, name) {
      ENV[name] = value;
    });
  }
});
