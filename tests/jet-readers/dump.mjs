// Prints a Jet file as mdb-reader reads it, as JSON: its database password
// and each user table with its columns (name, type, size) and rows. Dates as
// "yyyy-MM-dd HH:mm:ss" from the UTC fields, which is how the library hands
// Jet's zone-less dates over.
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const [file, password] = process.argv.slice(2);
const reader = new MDBReader(readFileSync(file), password ? { password } : {});
const pad = (n, w = 2) => String(n).padStart(w, "0");
const shown = (v) => {
  if (v instanceof Date)
    return `${pad(v.getUTCFullYear(), 4)}-${pad(v.getUTCMonth() + 1)}-${pad(v.getUTCDate())} ` +
      `${pad(v.getUTCHours())}:${pad(v.getUTCMinutes())}:${pad(v.getUTCSeconds())}`;
  if (v instanceof Uint8Array || Buffer.isBuffer(v)) return Buffer.from(v).toString("hex");
  return v === undefined ? null : v;
};
const tables = {};
for (const name of reader.getTableNames()) {
  const table = reader.getTable(name);
  tables[name] = {
    columns: table.getColumns().map((c) => ({ name: c.name, type: c.type, size: c.size })),
    rows: table.getData().map((row) => table.getColumnNames().map((c) => shown(row[c]))),
  };
}
process.stdout.write(JSON.stringify({ password: reader.getPassword(), tables }));
