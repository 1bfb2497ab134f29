// The open dialog: the user picks list files or a folder. The controller
// shows it modally and reads the choice from it afterwards.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "CurrentDirectory.h"
#include "ElidedLabel.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSplitter;

class TFormOpen : public QDialog {
  Q_OBJECT

 public:
  // Results of ShowModal, numbered as the controller expects them.
  static constexpr int ResultFile = 1;    // "リストファイル": the selected files
  static constexpr int ResultFolder = 6;  // "フォルダ": the current folder
  static constexpr int ResultCancel = 2;  // cancel button or close box

  explicit TFormOpen(QWidget* parent = nullptr);

  // Shows the dialog modally (through the screen layer's dialog seam) and
  // returns ResultFile, ResultFolder or ResultCancel. On the way in it returns
  // to the folder shown last (Activated); on the way out it remembers the
  // folder shown (lastDir).
  int ShowModal();

  // The file list: entries are file names without folder, in display order.
  // Names and folders are kept as the file system's own bytes, which need
  // not be UTF-8; the texts are only for people to read.
  int FileCount() const;
  bool IsFileSelected(int i) const;         // false for i out of range
  QString FileText(int i) const;            // empty for i out of range
  std::string FileNativeName(int i) const;  // exact bytes; empty for i out of range
  // The file list's folder as shown ("/" for the root, else no trailing '/').
  QString FileListDirectory() const;

  // The folder list's folder: as shown, and as exact bytes (same form).
  QString Directory() const;
  const std::string& NativeDirectory() const { return nativeDir; }
  // Sets the folder list's folder, refreshes the folder and file lists and
  // makes the folder the process's current directory. Returns false, and
  // changes nothing, when dir is not an existing folder that can be entered.
  // A relative dir is taken from the folder shown now.
  bool SetDirectory(const QString& dir);
  bool SetNativeDirectory(const std::string& dir);

  // The current file mask ("*.lft", "*.lf" or "*.*").
  QString Mask() const { return mask; }

  // The folder shown when the dialog was last hidden and the one shown when it
  // was first activated; both empty until the first showing.
  QString LastDir() const;
  QString FirstDir() const;

  // Runs what happens each time the dialog is shown: return to lastDir, or to
  // firstDir when lastDir has gone. ShowModal calls it.
  void Activated();

  // Controls, named as the form designs them.
  QComboBox* DriveComboBox1;
  ElidedLabel* LabelSelection;  // whole folder in its tool tip
  QSplitter* Splitter1;
  QListWidget* DirectoryListBox;
  QListWidget* FileListBox;
  QComboBox* FilterComboBox;
  QPushButton* BtnFile;
  QPushButton* BtnFld;
  QPushButton* BtnCancel;

 public slots:
  void reject() override;

 private:
  void BuildLayout();
  void FillVolumes();
  void SelectVolumeOf(const QString& dir);
  void FillDirectories();
  void FillFiles();
  void DirectoryClicked(QListWidgetItem* item);
  void VolumeChosen(int index);
  void FilterChosen(int index);

  std::string nativeDir;
  QString mask;
  std::string lastDir;
  std::string firstDir;
};
