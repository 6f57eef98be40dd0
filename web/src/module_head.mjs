// The generated loader takes the folder of its files from CommonJS's
// __dirname when it runs under Node; an ES module has none.
const __dirname = typeof process === 'object' && process.versions && process.versions.node
  ? decodeURIComponent(new URL('.', import.meta.url).pathname) : '';
