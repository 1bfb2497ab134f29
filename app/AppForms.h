// Creating the program's forms: the main window first, then the dialogs in
// the program's order, each bound to the main window, the collection and
// the controller that use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TFormMain;

// Creates every form, binds the dialogs to the main window and hands the
// controller the command-line parameters (native bytes, without the program
// name). The dialogs are children of the main window and go with it.
std::unique_ptr<TFormMain> CreateForms(std::vector<std::string> parameters = {});
