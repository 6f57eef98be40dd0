// The page's core: a promise of the bound functions, which app.js awaits.
var quenlithReady = createQuenlithCore().then((core) => quenlithBind(core, quenlithConstants));
