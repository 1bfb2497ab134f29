<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
    <context>
        <name>Quorvane</name>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>リストファイルより古いダイジェストファイルです。</source>
            <translation>The digest file is older than the list file.</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>ファイル数がリストファイルと合いません。</source>
            <translation>The number of files does not match the list file.</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>ファイル名がリストファイルと合いません。</source>
            <translation>The file names do not match the list file.</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>ダイジェストの行として正しくない行があります。</source>
            <translation>Some lines are not valid digest lines.</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>ダイジェストファイルを読めません（</source>
            <translation>Cannot read the digest file (</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>）。</source>
            <translation>).</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source> は使いませんでした。
</source>
            <translation> was not used.
</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>
このリストはダイジェストなしで扱います。</source>
            <translation>
This list is handled without digests.</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>比較中…</source>
            <translation>Comparing…</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>リストが選ばれていません</source>
            <translation>No list is selected</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>データがありません</source>
            <translation>There is no data</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>原因不明のエラーです</source>
            <translation>An error of unknown cause occurred</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>比較中止</source>
            <translation>Comparison stopped</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>比較終了</source>
            <translation>Comparison done</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>重複検索中…</source>
            <translation>Finding duplicates…</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>重複検索終了</source>
            <translation>Duplicate search done</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.h" />
            <source>これ以上リストを読み込めません（最大50個）。</source>
            <translation>No more lists can be opened (at most 50).</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFDigests.cpp" />
            <source>ダイジェスト読み込み中
読込元：</source>
            <translation>Reading digests
From: </translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>ファイル読込中...</source>
            <translation>Reading files...</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>ファイル読込終了.</source>
            <translation>Files read.</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>ファイル検索中：</source>
            <translation>Finding files: </translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>CRC読み込み中
読込元：</source>
            <translation>Reading CRCs
From: </translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>
総ファイル数：</source>
            <translation>
Total files: </translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>フォルダ</source>
            <translation>Folder</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>名前</source>
            <translation>Name</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>種類</source>
            <translation>Ext</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>サイズ</source>
            <translation>Size</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>更新日時</source>
            <translation>Modified</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>比</source>
            <translation>Cmp</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>番号</source>
            <translation>No.</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイルを作成または読み込みます</source>
            <translation>Makes or opens a list file</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイルを保存します</source>
            <translation>Saves the list file</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>全ファイルを表示します</source>
            <translation>Shows all files</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>上下で選択されているリストを比較します</source>
            <translation>Compares the lists selected in the upper and lower panes</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル（ファイル名＋サイズ＋ＣＲＣが一致）を見つけます</source>
            <translation>Finds duplicate files (same name + size + CRC)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル（サイズ＋ＣＲＣが一致）を見つけます</source>
            <translation>Finds duplicate files (same size + CRC)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>開く</source>
            <translation>Open</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>保存</source>
            <translation>Save</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>全ファイル表示</source>
            <translation>All files</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>比較</source>
            <translation>Compare</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ）</source>
            <translation>Find duplicates (name + size + CRC)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（サイズ＋ＣＲＣ）</source>
            <translation>Find duplicates (size + CRC)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リスト名：</source>
            <translation>List: </translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>読込元：</source>
            <translation>From: </translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>最初のページ</source>
            <translation>First page</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>前のページ</source>
            <translation>Previous page</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>次のページ</source>
            <translation>Next page</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>最後のページ</source>
            <translation>Last page</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>コピー（相対パス）</source>
            <translation>Copy (relative path)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>コピー（絶対パス）</source>
            <translation>Copy (absolute path)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>別の重複ファイルにとぶ</source>
            <translation>Go to another duplicate</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>プロパティ</source>
            <translation>Properties</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>ファイルに保存</source>
            <translation>Save to file</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>ツリーを下の窓に移動</source>
            <translation>Move tree to the lower pane</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>ツリーを上の窓に移動</source>
            <translation>Move tree to the upper pane</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>名前を変更</source>
            <translation>Rename</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>削除</source>
            <translation>Delete</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイル作成・読み込み（上）</source>
            <translation>Make or open list file (upper)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイル作成・読み込み（下）</source>
            <translation>Make or open list file (lower)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイル保存（上）</source>
            <translation>Save list file (upper)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイル保存（下）</source>
            <translation>Save list file (lower)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>比較結果も保存（上／テスト版）</source>
            <translation>Save with comparison results (upper, test)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>比較結果も保存（下／テスト版）</source>
            <translation>Save with comparison results (lower, test)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>現在のツリーを下の窓に移動（上）</source>
            <translation>Move current tree to the lower pane (upper)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>現在のツリーを上の窓に移動（下）</source>
            <translation>Move current tree to the upper pane (lower)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>全ファイルを表示する（上）</source>
            <translation>Show all files (upper)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>全ファイルを表示する（下）</source>
            <translation>Show all files (lower)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／上）</source>
            <translation>Find duplicates (same name + size + CRC, upper)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／下）</source>
            <translation>Find duplicates (same name + size + CRC, lower)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（サイズ＋ＣＲＣ一致／上）</source>
            <translation>Find duplicates (same size + CRC, upper)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（サイズ＋ＣＲＣ一致／下）</source>
            <translation>Find duplicates (same size + CRC, lower)</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>フォルダ名：</source>
            <translation>Folder: </translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>○：</source>
            <translation>○:</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>時：</source>
            <translation>時:</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>新：</source>
            <translation>新:</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>古：</source>
            <translation>古:</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>Ｃ：</source>
            <translation>Ｃ:</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>大：</source>
            <translation>大:</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>小：</source>
            <translation>小:</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>×：</source>
            <translation>×:</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>計：</source>
            <translation>Total:</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>同期</source>
            <translation>Follow</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>上のツリーと同期</source>
            <translation>Follow the upper tree</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>下のツリーと同期</source>
            <translation>Follow the lower tree</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>同期しない</source>
            <translation>Do not follow</translation>
        </message>
        <message>
            <location filename="../display/ReadFolderUnit.cpp" />
            <source>中止</source>
            <translation>Stop</translation>
        </message>
        <message>
            <location filename="../display/TreeListView.cpp" />
            <source>ツリー表示中...</source>
            <translation>Showing the tree...</translation>
        </message>
        <message>
            <location filename="../display/TreeListView.cpp" />
            <source>ツリー表示終了</source>
            <translation>Tree shown</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>が揃っていない為、正確な比較が出来ていない可能性があります。詳しくはヘルプを見て下さい。</source>
            <translation> so the result may be inexact. See the help for details.</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>、サイズ</source>
            <translation> size,</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>、ＣＲＣ</source>
            <translation> CRC,</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>、日付</source>
            <translation> date,</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>警告：比較の際</source>
            <translation>Warning: for the comparison, some files lack</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>警告：重複検索の際</source>
            <translation>Warning: for the duplicate search, some files lack</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>と部分比較；一致数：</source>
            <translation> compared in part; matches: </translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>と全比較；一致数：</source>
            <translation> compared in full; matches: </translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>重複ﾌｧｲﾙ数(名前+ｻｲｽﾞ+CRC)：</source>
            <translation>Duplicates (name+size+CRC): </translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>重複ﾌｧｲﾙ数(ｻｲｽﾞ+CRC)：</source>
            <translation>Duplicates (size+CRC): </translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>総ファイル数：</source>
            <translation>Total files: </translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>と比較</source>
            <translation> (compared)</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>重複ファイル（名前+サイズ+ＣＲＣ）</source>
            <translation>Duplicates (name+size+CRC)</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>重複ファイル（サイズ+ＣＲＣ）</source>
            <translation>Duplicates (size+CRC)</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>未比較</source>
            <translation>Not compared</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>個(</source>
            <translation> (</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>保存しました</source>
            <translation>Saved</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>保存終了</source>
            <translation>Saving done</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>保存に失敗しました</source>
            <translation>Saving failed</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>（</source>
            <translation> (</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>）</source>
            <translation>)</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>を上書きしますか？</source>
            <translation> exists. Overwrite it?</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>保存中止</source>
            <translation>Saving stopped</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>原因不明のエラーです。バグ報告をしてください。</source>
            <translation>An error of unknown cause occurred. Please report the bug.</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>リストと表示部の整合性がとれてません。
明らかにバグですのでバグレポートをお願いします。</source>
            <translation>The list and the display do not agree.
This is a bug; please report it.</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>表示部にフォーカスがありません。</source>
            <translation>No pane has the focus.</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewTable.cpp" />
            <source>表示終了</source>
            <translation>Shown</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewTable.cpp" />
            <source>ソート中</source>
            <translation>Sorting</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewTable.cpp" />
            <source>ソート終了</source>
            <translation>Sorted</translation>
        </message>
        <message>
            <location filename="../display/UiSeam.cpp" />
            <source>リストテーブル(*.lft)</source>
            <translation>List table (*.lft)</translation>
        </message>
        <message>
            <location filename="../display/UiSeam.cpp" />
            <source>旧リストファイル(*.lf)</source>
            <translation>Old list file (*.lf)</translation>
        </message>
        <message>
            <location filename="../app/AboutUnit.cpp" />
            <source>ﾊﾞｰｼﾞｮﾝ情報</source>
            <translation>About</translation>
        </message>
        <message>
            <location filename="../app/AboutUnit.cpp" />
            <source>フォルダの中身を比べる道具</source>
            <translation>A tool that compares folder contents</translation>
        </message>
        <message>
            <location filename="../app/AboutUnit.cpp" />
            <source>リスト・比較・重複ファイル検索</source>
            <translation>Lists, comparison, duplicate search</translation>
        </message>
        <message>
            <location filename="../app/AboutUnit.cpp" />
            <source>Linux デスクトップ版</source>
            <translation>Linux desktop edition</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>ファイル(&amp;F)</source>
            <translation>&amp;File</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>ダイジェストファイル</source>
            <translation>Digest file</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>作らない</source>
            <translation>None</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>終了(&amp;X)</source>
            <translation>E&amp;xit</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>表示(&amp;D)</source>
            <translation>&amp;View</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>相違のみ表示</source>
            <translation>Differences only</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>表示サイズ(小さめ) </source>
            <translation>Text size: small</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>表示サイズ(普通) </source>
            <translation>Text size: normal</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>表示サイズ(大きめ) </source>
            <translation>Text size: large</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>比較(&amp;C)</source>
            <translation>&amp;Compare</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>上下でリストを比較</source>
            <translation>Compare upper and lower lists</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>更新日時の2秒以内の違いを無視して比較</source>
            <translation>Ignore time differences within 2 seconds</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>ヘルプ(&amp;H)</source>
            <translation>&amp;Help</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>記号の意味(&amp;M)</source>
            <translation>&amp;Marks legend</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>バージョン情報(&amp;A)</source>
            <translation>&amp;About</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>テスト実行</source>
            <translation>Test run</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>処理中ですがロックをはずしますか？
終了するにはロックを外す必要があります。</source>
            <translation>Work is in progress. Release the lock?
The lock must be released to exit.</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>ロックを外しました。終了するには更に終了ボタンを押す必要があります。</source>
            <translation>The lock is released. Press Exit again to exit.</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>未保存のリストがありますが、本当に終了しますか？</source>
            <translation>Some lists are not saved. Exit anyway?</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>リストファイルを読み込んだ</source>
            <translation>Opened from a list file</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>フォルダからリストファイルを作成した</source>
            <translation>Made from a folder</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>比較した結果、このフォルダより下は完全に一致する</source>
            <translation>Compared: everything below this folder matches</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>比較した結果、このフォルダより下に一致しないファイルが存在する</source>
            <translation>Compared: some files below this folder differ</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>重複しているファイル（名前＋サイズ＋ＣＲＣ）は、このフォルダより下には存在しない</source>
            <translation>No duplicates (name + size + CRC) below this folder</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>重複しているファイル（名前＋サイズ＋ＣＲＣ）が、このフォルダより下に存在する</source>
            <translation>Duplicates (name + size + CRC) below this folder</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>重複しているファイル（サイズ＋ＣＲＣ）は、このフォルダより下には存在しない</source>
            <translation>No duplicates (size + CRC) below this folder</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>重複しているファイル（サイズ＋ＣＲＣ）が、このフォルダより下に存在する</source>
            <translation>Duplicates (size + CRC) below this folder</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>記号の意味</source>
            <translation>Marks legend</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>自動判別(*.*)</source>
            <translation>Any kind (*.*)</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>現在のフォルダ
</source>
            <translation>Current folder
</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>リストファイル</source>
            <translation>List file</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>リストファイルを選択します</source>
            <translation>Chooses a list file</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>現在のフォルダを読み込み、リストファイルを作成します</source>
            <translation>Reads the current folder and makes a list file</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>キャンセル</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>選択を中止します</source>
            <translation>Cancels the choice</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>おそらくフォルダが削除された為、エラーがおきています。</source>
            <translation>An error occurred, probably because the folder was deleted.</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>
バグレポートをして下さい</source>
            <translation>
Please report the bug</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>例外が生じました</source>
            <translation>An exception occurred</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>バグです。</source>
            <translation>This is a bug.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>エラーが生じました。バグレポートをして下さい。
</source>
            <translation>An error occurred. Please report the bug.
</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source> : フォルダのパスが長すぎます（255バイトまで）。</source>
            <translation> : the folder path is too long (at most 255 bytes).</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source> の中に、フォルダ名・ファイル名・拡張子の合計が260バイトを超えるファイルがあります。</source>
            <translation> holds a file whose folder, name and extension together exceed 260 bytes.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source> は存在しません。</source>
            <translation> does not exist.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source> のファイル形式が正しくありません。</source>
            <translation> is not in a valid file format.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>を読み込み中に中止ボタンが押されました。
正しくリストファイルを読み直して下さい。</source>
            <translation> was being read when Stop was pressed.
Please read the list file again.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>を読み込み中に原因不明のエラーが発生しました。</source>
            <translation>: an error of unknown cause occurred while reading.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>と同じ名前のリストファイルが
既に読み込まれています。
違う名前を入力して下さい。</source>
            <translation>: a list file of the same name
is already open.
Please enter another name.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>例外が生じました。異常終了します。</source>
            <translation>An exception occurred. The program ends abnormally.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>読込中にエラーが生じました。起動時に選択されたファイルは読み込まれませんでした。</source>
            <translation>An error occurred while reading. The file given at start-up was not opened.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>通常モードに入ります。</source>
            <translation>Entering normal mode.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>リストの比較結果を保存読込できる機能を使えるようにします</source>
            <translation>Enables saving and loading the comparison results of lists</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>（テスト中の機能です）。
ファイルメニューから選んで下さい。</source>
            <translation> (a feature in testing).
Choose it from the File menu.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>ツリーが正しく選択されていません。</source>
            <translation>No tree is properly selected.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>新しい名前を入力してください。
ただし「</source>
            <translation>Enter a new name.
The characters "</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>」の文字は使えません。</source>
            <translation>" cannot be used.</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>名前が重複しているか、使えない文字を使っています</source>
            <translation>The name is already in use or has characters that cannot be used</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>フォルダを読めません</source>
            <translation>Cannot read the folder</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>ファイルを読めません。CRCはありません</source>
            <translation>Cannot read the file; no CRC</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>読込中に内容が変わりました。CRCはありません</source>
            <translation>The content changed while reading; no CRC</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>特殊なファイル（FIFO、ソケット、デバイス）なので除きました</source>
            <translation>Left out: a special file (FIFO, socket, device)</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>リンク先のないリンクなので除きました</source>
            <translation>Left out: a link that points to nothing</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>フォルダへのリンクなので、たどりませんでした</source>
            <translation>Not followed: a link to a folder</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>上のフォルダと同じフォルダなので、たどりませんでした</source>
            <translation>Not followed: the same folder as one above it</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source> の読み込みで、読めなかったものと除いたものがあります。
</source>
            <translation>: some entries could not be read or were left out.
</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>読めなかったフォルダ：</source>
            <translation>Folders not read: </translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>
読めなかったファイル（CRCなし）：</source>
            <translation>
Files not read (no CRC): </translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>
除いたもの（特殊なファイル、リンク）：</source>
            <translation>
Left out (special files, links): </translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>場所</source>
            <translation>Location</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>理由</source>
            <translation>Reason</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFDuplicates.cpp" />
            <source>重複ファイルを照合中…</source>
            <translation>Comparing the duplicates…</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ハードリンクに置き換え</source>
            <translation>Replace with hard link</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ごみ箱へ移動</source>
            <translation>Move to trash</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ハードリンクに置き換え中…</source>
            <translation>Replacing with hard links…</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ごみ箱へ移動中…</source>
            <translation>Moving to trash…</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ハードリンクに置き換え中止</source>
            <translation>Replacing with hard links cancelled</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ごみ箱へ移動中止</source>
            <translation>Moving to trash cancelled</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ハードリンクに置き換え終了（%1個）</source>
            <translation>Replaced with hard links (%1 files)</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ごみ箱へ移動終了（%1個）</source>
            <translation>Moved to trash (%1 files)</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>エラーが生じました</source>
            <translation>an error occurred</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>内容を照合できていません</source>
            <translation>its content was not compared</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残すファイルを一つに決められません</source>
            <translation>no single file to keep</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残すファイルがシンボリックリンクです</source>
            <translation>the file to keep is a symbolic link</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残すファイルが検索の後に変更されたか、なくなりました</source>
            <translation>the file to keep has changed or gone since the search</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>検索の後に変更されたか、なくなりました</source>
            <translation>changed or gone since the search</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>内容が一致しません</source>
            <translation>the content does not match</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>シンボリックリンクです</source>
            <translation>a symbolic link</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ほかのファイルと同じ実体です（ハードリンク）</source>
            <translation>the same file as another one (hard link)</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残すファイルと別のファイルシステムにあります</source>
            <translation>on another file system than the file to keep</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>このファイルシステムではできません</source>
            <translation>not possible on this file system</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残す</source>
            <translation>Keep</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>そのまま（%1）</source>
            <translation>Leave as it is (%1)</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>%1：%2</source>
            <translation>%1: %2</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>この重複ファイルの組には、ハードリンクに置き換えられるファイルがありません。
%1</source>
            <translation>No file of this group of duplicates can be replaced with a hard link.
%1</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>この重複ファイルの組には、ごみ箱へ移動できるファイルがありません。
%1</source>
            <translation>No file of this group of duplicates can be moved to the trash.
%1</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>%1
次のファイルはそのままです。
%2</source>
            <translation>%1
These files were left as they are:
%2</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイルをごみ箱へ移動（上）</source>
            <translation>Move duplicates to trash (upper)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイルをごみ箱へ移動（下）</source>
            <translation>Move duplicates to trash (lower)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイルをハードリンクに置き換え（上）</source>
            <translation>Replace duplicates with hard links (upper)</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイルをハードリンクに置き換え（下）</source>
            <translation>Replace duplicates with hard links (lower)</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>%1 の重複ファイル%2個のうち、%3個をハードリンクに置き換えます。</source>
            <translation>Of %2 duplicate files in %1, %3 will be replaced with hard links.</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>%1 の重複ファイル%2個のうち、%3個をごみ箱へ移動します。</source>
            <translation>Of %2 duplicate files in %1, %3 will be moved to the trash.</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>残すファイル：%1</source>
            <translation>File to keep: %1</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>（選んだファイル %1 ではなく、パスの順で最初のファイルを残します）</source>
            <translation>(Not the chosen file %1: the first file in path order is kept.)</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>ファイル</source>
            <translation>File</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>処理</source>
            <translation>Action</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>ハードリンクへの置き換えは元に戻せません。</source>
            <translation>Replacing with hard links cannot be undone.</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>置き換えたファイルの更新日時や属性は、残すファイルのものになります。</source>
            <translation>The replaced files take the kept file's time and attributes.</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>ごみ箱へ移動したファイルは、デスクトップのごみ箱から元に戻せます。</source>
            <translation>Files moved to the trash can be restored from the desktop's trash.</translation>
        </message>
    </context>
</TS>
