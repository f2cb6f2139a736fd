// Writes form's table for the page, as the bindings give it under node: node table.js
// PROGRAM OUT. The file is written whole or not at all.
"use strict";
const fs = require("fs");
const [program, out] = process.argv.slice(2);
require(program)().then((velqor) => {
  fs.writeFileSync(`${out}.part`, JSON.stringify(velqor.windowTable()));
  fs.renameSync(`${out}.part`, out);
}).catch((error) => {
  console.error(error);
  process.exit(1);
});
