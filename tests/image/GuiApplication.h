#pragma once

// Fonts need a QGuiApplication; tests that draw text or paint call this first.
void EnsureGuiApplication();
