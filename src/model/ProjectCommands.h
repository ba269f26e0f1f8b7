#pragma once

#include <vector>

#include "platform/FileChooser.h"

class CProject;

// The type list of every dialog that adds pictures.
const std::vector<FileFilter>& PictureFileFilters();

// The "Add Slideshow" command: a new slideshow with the default music and the pictures chosen in a
// file dialog. 0 when a slideshow with pictures was kept; 1 when it was refused, cancelled or got
// no readable picture (the empty slideshow is removed again).
int AddSlideshowWithPictures(CProject& project);
