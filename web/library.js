// The canvas's pixels per CSS pixel, which SDL reads when it sizes the canvas: the page's own
// choice (Module.vantrelPixelRatio, see index.html) rather than always the screen's.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    if (typeof Module['vantrelPixelRatio'] === 'function') return Module['vantrelPixelRatio']();
    return window.devicePixelRatio || 1;
  }
});
