// Packs the program's WebAssembly for the one-file page: compressed with gzip and written as
// base64, the text of a data block that the page unpacks once it has painted: node pack.js
// WASM OUT. The file is written whole or not at all.
"use strict";
const fs = require("fs");
const zlib = require("zlib");
const [wasm, out] = process.argv.slice(2);
const packed = zlib.gzipSync(fs.readFileSync(wasm), { level: 9 }).toString("base64");
fs.writeFileSync(`${out}.part`, packed);
fs.renameSync(`${out}.part`, out);
