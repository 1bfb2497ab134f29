// The texts quorvane-cli shows. Where the desktop program words the same
// situation, its text is used as it is; the others follow its style.
#pragma once

namespace clitext {

// Reading lists and folders (a path is put in front of each).
inline constexpr const char* kNotFound = " は存在しません。";
inline constexpr const char* kBadFormat = " のファイル形式が正しくありません。";
inline constexpr const char* kCannotOpen = " を開けません。";
inline constexpr const char* kNoRecordsInList = " にはファイルの記録がありません。";
inline constexpr const char* kNoFilesInFolder = " にはファイルがありません。";
inline constexpr const char* kUnknownReadError = "を読み込み中に原因不明のエラーが発生しました。";
inline constexpr const char* kStopped = " の読み込みを中止しました。";
inline constexpr const char* kNameTooLong =
    " : フォルダ名・ファイル名・拡張子の合計が260バイトを超えるため、リストに入れられません。";
inline constexpr const char* kNameTooLongSomewhere =
    " の中に、フォルダ名・ファイル名・拡張子の合計が260バイトを超えるファイルがあります。";
inline constexpr const char* kBaseTooLong = " : フォルダのパスが長すぎます（255バイトまで）。";
inline constexpr const char* kUnreadableFile = " を読み込めませんでした（ＣＲＣなし）。";

// Writing lists.
inline constexpr const char* kExists = " は既に存在します。上書きするには --force を付けて下さい。";
inline constexpr const char* kIsFolder = " はフォルダです。";
inline constexpr const char* kCannotWrite = " に書き込めません。";
inline constexpr const char* kSaveFailed = " : 保存に失敗しました";
inline constexpr const char* kNotWrittenStopped = "中止しました。リストファイルは作られていません。";

// Comparison and duplicate search.
inline constexpr const char* kFolderNotInList = " というフォルダは、次のリストにありません: ";
inline constexpr const char* kIdentical = "一致数：";
inline constexpr const char* kDuplicated = "重複ファイル数：";
inline constexpr const char* kGroups = "グループ数：";
inline constexpr const char* kGroup = "グループ ";
inline constexpr const char* kCompareWarning = "警告：比較の際";
inline constexpr const char* kDuplicateWarning = "警告：重複検索の際";
inline constexpr const char* kWarnSize = "、サイズ";
inline constexpr const char* kWarnCrc = "、ＣＲＣ";
inline constexpr const char* kWarnTime = "、日付";
inline constexpr const char* kWarnTail =
    "が揃っていない為、正確な比較が出来ていない可能性があります。詳しくはヘルプを見て下さい。";

// Progress on a terminal.
inline constexpr const char* kScanning = "ファイル検索中：";
inline constexpr const char* kReadingCrc = "CRC読み込み中";

// Failures of the program itself.
inline constexpr const char* kBugReport = "エラーが生じました。バグレポートをして下さい。\n";
inline constexpr const char* kException = "例外が生じました";
inline constexpr const char* kNoMemory = "メモリが足りません。";
inline constexpr const char* kOutputFailed = "標準出力に書き込めませんでした。";

// Command line.
inline constexpr const char* kSeeHelp = "使い方は quorvane-cli --help を見て下さい。";

}  // namespace clitext
