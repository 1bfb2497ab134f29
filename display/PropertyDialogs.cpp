/*
 * Chooses which of the two property dialogs shows a pane, and refills the visible ones. Each fill
 * calls the statistics callback again, so no figures are kept here between calls.
 */
#include "PropertyDialogs.h"

#include <QLabel>
#include <utility>

#include "PropertyUnit.h"
#include "TreeListView.h"

PropertyDialogs::PropertyDialogs(TFormProperty* first, TFormProperty* second, Statistics statistics)
    : first_(first), second_(second), statistics_(std::move(statistics)) {}

// Lets the callback fill a default PaneStatistics for the pane, then copies its texts into the
// labels. A row whose flag is 0 is disabled, which greys it.
void PropertyDialogs::Fill(TFormProperty* dialog, PaneId pane) {
  PaneStatistics statistics;
  statistics_(pane, statistics);
  dialog->Label1->setText(statistics.listName);
  dialog->Label1->setToolTip(statistics.listName);
  dialog->Label2->setText(statistics.folder);
  dialog->Label2->setToolTip(statistics.folder);
  for (int k = 0; k < 10; ++k) {
    dialog->Label_[k]->setText(statistics.texts[k]);
    dialog->Label_[k]->setEnabled(statistics.flags[k] != 0);
  }
}

// first_ is preferred. A dialog already on screen is never taken over, so with both dialogs
// visible the request does nothing. Setting the sync choice makes Refresh keep following this
// pane.
void PropertyDialogs::Show(PaneId pane) {
  TFormProperty* dialog = nullptr;
  if (first_ && !first_->isVisible())
    dialog = first_;
  else if (second_ && !second_->isVisible())
    dialog = second_;
  if (!dialog) return;
  Fill(dialog, pane);
  dialog->SetItemIndex(pane == PaneId::kUp ? TFormProperty::kSyncUp : TFormProperty::kSyncDown);
  dialog->show();
}

// Skips null and hidden dialogs. With kSyncNone, or no choice at all (-1), the contents stay as
// they are.
void PropertyDialogs::RefreshOne(TFormProperty* dialog) {
  if (!dialog || !dialog->isVisible()) return;
  const int choice = dialog->ItemIndex();
  if (choice == TFormProperty::kSyncUp)
    Fill(dialog, PaneId::kUp);
  else if (choice == TFormProperty::kSyncDown)
    Fill(dialog, PaneId::kDown);
}

void PropertyDialogs::Refresh() {
  RefreshOne(first_);
  RefreshOne(second_);
}
