/*
 * Turns the space the sales screen has into its layout choices by fixed breakpoints: wide or
 * narrow, grid columns, card height and cart panel width.
 */
#include "pos_layout.h"

#include <algorithm>

namespace ledgra::pos_layout {

bool isWide(double width) {
    return width >= kWideFrom;
}

int gridColumns(double gridWidth) {
    if (gridWidth >= 1180) return 6;
    if (gridWidth >= 880) return 5;
    if (gridWidth >= 680) return 4;
    if (gridWidth >= 520) return 3;
    if (gridWidth >= 360) return 2;
    return 1;
}

double cardHeight(double gridWidth) {
    if (gridWidth < 360) return 236;
    if (gridWidth < 520) return 224;
    if (gridWidth < 880) return 216;
    return 226;
}

double cartPanelWidth(double width) {
    // At 1200 wide, 0.28 gives 336, which is kept; at 1000 it gives 280, raised to 320; at 1500 it
    // gives 420, cut to 380.
    return std::clamp(width * 0.28, 320.0, 380.0);
}

}  // namespace ledgra::pos_layout
