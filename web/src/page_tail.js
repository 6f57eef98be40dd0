// The page's core: a promise of the bound functions.
var quenlithReady = createQuenlithCore().then(quenlithBind);
