#pragma once

// Command ids of the "Project" and "Help" menus.
enum MenuCommand : int {
    ID_PROJECT_NEW = 32771,
    ID_PROJECT_OPEN = 32772,
    ID_PROJECT_SAVE = 32773,
    ID_PROJECT_SAVE_AS = 32774,
    ID_PROJECT_SETTINGS = 32775,
    ID_PROJECT_EXIT = 32776,
    ID_HELP_MANUAL = 32777,
    ID_HELP_UPDATE = 32778,
    ID_HELP_ABOUT = 32779,
    ID_HELP_TIPS = 32788,
};

// Control ids of the main window.
enum MainWindowControl : int {
    IDC_TAB = 1000,
    IDC_PROJECT_BUTTON = 1002,
    IDC_HELP_BUTTON = 1003,
    IDC_SIZE_BAR = 1004,
    IDC_SAVE_BUTTON = 1005,
    IDC_OPEN_BUTTON = 1006,
};

// Pages in tab order.
enum PageIndex : int { PAGE_EDITOR = 0, PAGE_EFFECTS = 1, PAGE_MUSIC = 2, PAGE_OUTPUT = 3 };
