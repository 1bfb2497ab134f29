#include "AppForms.h"

#include "AboutUnit.h"
#include "DebugUnit.h"
#include "MainUnit.h"
#include "MeanUnit.h"
#include "OpenUnit.h"
#include "ProgramRefs.h"
#include "PropertyUnit.h"
#include "QueryNameUnit.h"
#include "Quorv.h"
#include "ReadFolderUnit.h"

std::unique_ptr<TFormMain> CreateForms(std::vector<std::string> parameters) {
  auto main = std::make_unique<TFormMain>();
  program::aboutBox = new TAboutBox(main.get());
  program::formDebug = new TFormDebug(main.get());
  program::meanBox = new TMeanBox(main.get());
  program::formOpen = new TFormOpen(main.get());
  program::formProperty1 = new TFormProperty(main.get());
  program::formProperty1->setObjectName(QStringLiteral("FormProperty1"));
  program::formProperty2 = new TFormProperty(main.get());
  program::formProperty2->setObjectName(QStringLiteral("FormProperty2"));
  program::formQueryName = new TFormQueryName(main.get());
  program::formReadFolder = new TFormReadFolder(main.get());
  main->BindForms(program::aboutBox, program::formDebug, program::meanBox, program::formOpen, program::formProperty1,
                  program::formProperty2, program::formQueryName, program::formReadFolder);
  main->controller->SetCommandLine(std::move(parameters));
  return main;
}
