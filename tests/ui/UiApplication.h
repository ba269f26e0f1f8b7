#pragma once

// Widgets need a QApplication; every widget test calls this first. It lives until the test
// program ends.
void EnsureUiApplication();
