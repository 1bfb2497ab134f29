/*
 * Builds the main window and then every dialog as its child. It hands the whole set to the window
 * through BindForms, and only after that passes the command-line parameters to the controller.
 */
#include "AppForms.h"

#include "AboutUnit.h"
#include "DebugUnit.h"
#include "MainUnit.h"
#include "MeanUnit.h"
#include "OpenUnit.h"
#include "PropertyUnit.h"
#include "QueryNameUnit.h"
#include "Quorv.h"
#include "ReadFolderUnit.h"

std::unique_ptr<TFormMain> CreateForms(std::vector<std::string> parameters) {
  auto main = std::make_unique<TFormMain>();
  AppDialogs forms;
  forms.aboutBox = new TAboutBox(main.get());
  forms.formDebug = new TFormDebug(main.get());
  forms.meanBox = new TMeanBox(main.get());
  forms.formOpen = new TFormOpen(main.get());
  // Both property dialogs share one class; their object names are what tell them apart.
  forms.formProperty1 = new TFormProperty(main.get());
  forms.formProperty1->setObjectName(QStringLiteral("FormProperty1"));
  forms.formProperty2 = new TFormProperty(main.get());
  forms.formProperty2->setObjectName(QStringLiteral("FormProperty2"));
  forms.formQueryName = new TFormQueryName(main.get());
  forms.formReadFolder = new TFormReadFolder(main.get());
  main->BindForms(forms);
  // The parameters come after BindForms, by which point the controller already has its open and
  // name dialogs.
  main->Controller()->SetCommandLine(std::move(parameters));
  return main;
}
