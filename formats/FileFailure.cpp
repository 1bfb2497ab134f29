/*
 * Records why a list-file operation failed and turns that record into text for people. Failing
 * paths call Fail to fill a caller's FileFailure and pass the result code on unchanged. The caller
 * later asks FailureReasonJa or FailureReasonEn for wording, which for a system failure comes from
 * the stored errno and for an unwritable name from the stored record path and format.
 */
#include "FileFailure.h"

#include <cerrno>
#include <cstring>

#include "CodePage.h"

// failure may be null: then only the code is returned, so callers that do not want a reason pass
// nullptr.
Rc Fail(FileFailure* failure, Rc code, FailureKind kind, int error) {
  if (failure) {
    failure->kind = kind;
    failure->error = error;
  }
  return code;
}

std::string SystemReasonJa(int error) {
  switch (error) {
    case ENOSPC: return "空き領域がありません";
    case EDQUOT: return "ディスクの使用量の制限を超えました";
    case EFBIG: return "ファイルが大きすぎます";
    case EACCES: return "アクセスが拒否されました";
    case EPERM: return "許可されていない操作です";
    case EROFS: return "読み取り専用のファイルシステムです";
    case ENOENT: return "ファイルまたはフォルダがありません";
    case ENOTDIR: return "フォルダではありません";
    case EISDIR: return "フォルダです";
    case ENAMETOOLONG: return "名前が長すぎます";
    case ELOOP: return "シンボリックリンクの段数が多すぎます";
    case EIO: return "入出力エラーです";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case ENOMEM: return "メモリが足りません";
    case EBUSY:
    case ETXTBSY: return "使用中です";
    case EEXIST: return "既に存在します";
    case EXDEV: return "別のファイルシステムです";
    // An errno with no Japanese wording above falls back to the C library's own text.
    default: return std::strerror(error);
  }
}

namespace {

// Only 1 names the old list file; every other value, 2 and 3 alike, is worded as a list table.
const char* FormatNameJa(int format) {
  return format == 1 ? "旧リストファイル" : "リストテーブル";
}

const char* FormatNameEn(int format) {
  return format == 1 ? "an old list file (.lf)" : "a list table (.lft)";
}

}  // namespace

std::string FailureReasonJa(const FileFailure& failure) {
  switch (failure.kind) {
    case FailureKind::kNone:
    case FailureKind::kExists: return "";
    case FailureKind::kNotRegular: return "通常のファイルではありません";
    case FailureKind::kDanglingLink: return "リンク先のファイルがありません";
    case FailureKind::kSystem: return SystemReasonJa(failure.error);
    case FailureKind::kCannotCarry:
      return CodePage::InternalPathToUtf8(failure.record) + " の名前は" + FormatNameJa(failure.format) + "に書けません";
    case FailureKind::kStopped: return "中止しました";
  }
  // Reached only when kind holds a value that no case names; the English wording below ends the
  // same way.
  return "";
}

std::string FailureReasonEn(const FileFailure& failure) {
  switch (failure.kind) {
    case FailureKind::kNone:
    case FailureKind::kExists: return "";
    case FailureKind::kNotRegular: return "not a regular file";
    case FailureKind::kDanglingLink: return "the symbolic link points to nothing";
    case FailureKind::kSystem: return std::strerror(failure.error);
    case FailureKind::kCannotCarry:
      return "the name " + CodePage::InternalPathToUtf8(failure.record) + " cannot be written to " +
             FormatNameEn(failure.format);
    case FailureKind::kStopped: return "stopped";
  }
  return "";
}
