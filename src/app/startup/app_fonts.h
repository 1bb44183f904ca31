#pragma once

namespace ledgra {
// Registers the embedded Arabic, Latin and icon fonts and makes Noto Naskh
// Arabic the application font.
void loadAppFonts();
}  // namespace ledgra
