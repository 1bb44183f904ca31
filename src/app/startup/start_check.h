#pragma once

class QQuickWindow;

namespace ledgra {

class AppBootstrap;

// "--check-start": proves an installed copy starts. Once the first real
// screen (past the loading stages) is drawn, its picture is taken; the
// process prints the screen's stage and exits 0, or 1 when the picture is
// blank or no screen came within the time limit.
void exitAfterFirstScreen(QQuickWindow* window, AppBootstrap* bootstrap);

}  // namespace ledgra
