#pragma once

// Lets the help follow the current language: its pages where the language has them, and its
// messages from the language file.
void ConnectHelpToLanguage();
