#pragma once

#include <functional>

class TForm1;

// Gives the application its name and desktop identity, and Qt's own
// texts in Japanese.
void setUpApplication();

// Builds both windows as the program does (the dialog first, since the main
// window may report a stored colour while it is created), arranges the save
// at the end of the session, shows the main window and runs `loop` while the
// windows exist.
void runWindows(const std::function<void(TForm1&)>& loop);
