#pragma once

namespace ledgra::pos_layout {

// The sales screen's geometry by the space it has.
constexpr double kWideFrom = 900;        // products and cart side by side from this width
constexpr double kScrollBelowHeight = 360;  // shorter: the products scroll inside...
constexpr double kScrolledHeight = 560;     // ...a column of this height
constexpr double kGridSpacing = 9;
constexpr double kGridMargin = 10;

bool isWide(double width);
// 6 columns from 1180, 5 from 880, 4 from 680, 3 from 520, 2 from 360, else 1.
int gridColumns(double gridWidth);
// 236 below 360, 224 up to 519, 216 up to 879, 226 from 880.
double cardHeight(double gridWidth);
// 0.28 of the width, kept within 320…380.
double cartPanelWidth(double width);

}  // namespace ledgra::pos_layout
