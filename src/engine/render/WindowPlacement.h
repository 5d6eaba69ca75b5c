#pragma once
// Where a desktop window opens: the wanted size when it fits in the display's usable area (the
// screen less its panels), else scaled down keeping its shape; centred in that area, with room
// kept above for the title bar the window manager adds.
namespace vt {

struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;

  // usable: the display's usable area in screen pixels; titleBar: pixels kept free above.
  static WindowPlacement Fit(int usableX, int usableY, int usableWidth, int usableHeight,
                             int wantedWidth, int wantedHeight, int titleBar);
};

}  // namespace vt
