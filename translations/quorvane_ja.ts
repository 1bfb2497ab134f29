<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="ja_JP">
    <context>
        <name>Quorvane</name>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>リストファイルより古いダイジェストファイルです。</source>
            <translation>リストファイルより古いダイジェストファイルです。</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>ファイル数がリストファイルと合いません。</source>
            <translation>ファイル数がリストファイルと合いません。</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>ファイル名がリストファイルと合いません。</source>
            <translation>ファイル名がリストファイルと合いません。</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>ダイジェストの行として正しくない行があります。</source>
            <translation>ダイジェストの行として正しくない行があります。</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>ダイジェストファイルを読めません（</source>
            <translation>ダイジェストファイルを読めません（</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>）。</source>
            <translation>）。</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source> は使いませんでした。
</source>
            <translation> は使いませんでした。
</translation>
        </message>
        <message>
            <location filename="../display/DigestFileWarning.cpp" />
            <source>
このリストはダイジェストなしで扱います。</source>
            <translation>
このリストはダイジェストなしで扱います。</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>比較中…</source>
            <translation>比較中…</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>リストが選ばれていません</source>
            <translation>リストが選ばれていません</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>データがありません</source>
            <translation>データがありません</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>原因不明のエラーです</source>
            <translation>原因不明のエラーです</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>比較中止</source>
            <translation>比較中止</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>比較終了</source>
            <translation>比較終了</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>重複検索中…</source>
            <translation>重複検索中…</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.cpp" />
            <source>重複検索終了</source>
            <translation>重複検索終了</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLF.h" />
            <source>これ以上リストを読み込めません（最大50個）。</source>
            <translation>これ以上リストを読み込めません（最大50個）。</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFDigests.cpp" />
            <source>ダイジェスト読み込み中
読込元：</source>
            <translation>ダイジェスト読み込み中
読込元：</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>ファイル読込中...</source>
            <translation>ファイル読込中...</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>ファイル読込終了.</source>
            <translation>ファイル読込終了.</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>ファイル検索中：</source>
            <translation>ファイル検索中：</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>CRC読み込み中
読込元：</source>
            <translation>CRC読み込み中
読込元：</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFOpen.cpp" />
            <source>
総ファイル数：</source>
            <translation>
総ファイル数：</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>フォルダ</source>
            <translation>フォルダ</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>名前</source>
            <translation>名前</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>種類</source>
            <translation>種類</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>サイズ</source>
            <translation>サイズ</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>更新日時</source>
            <translation>更新日時</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>比</source>
            <translation>比</translation>
        </message>
        <message>
            <location filename="../display/FileTableModel.cpp" />
            <source>番号</source>
            <translation>番号</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイルを作成または読み込みます</source>
            <translation>リストファイルを作成または読み込みます</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイルを保存します</source>
            <translation>リストファイルを保存します</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>全ファイルを表示します</source>
            <translation>全ファイルを表示します</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>上下で選択されているリストを比較します</source>
            <translation>上下で選択されているリストを比較します</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル（ファイル名＋サイズ＋ＣＲＣが一致）を見つけます</source>
            <translation>重複ファイル（ファイル名＋サイズ＋ＣＲＣが一致）を見つけます</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル（サイズ＋ＣＲＣが一致）を見つけます</source>
            <translation>重複ファイル（サイズ＋ＣＲＣが一致）を見つけます</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>開く</source>
            <translation>開く</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>保存</source>
            <translation>保存</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>全ファイル表示</source>
            <translation>全ファイル表示</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>比較</source>
            <translation>比較</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ）</source>
            <translation>重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（サイズ＋ＣＲＣ）</source>
            <translation>重複ファイル検索（サイズ＋ＣＲＣ）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リスト名：</source>
            <translation>リスト名：</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>読込元：</source>
            <translation>読込元：</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>最初のページ</source>
            <translation>最初のページ</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>前のページ</source>
            <translation>前のページ</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>次のページ</source>
            <translation>次のページ</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>最後のページ</source>
            <translation>最後のページ</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>コピー（相対パス）</source>
            <translation>コピー（相対パス）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>コピー（絶対パス）</source>
            <translation>コピー（絶対パス）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>別の重複ファイルにとぶ</source>
            <translation>別の重複ファイルにとぶ</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>プロパティ</source>
            <translation>プロパティ</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>ファイルに保存</source>
            <translation>ファイルに保存</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>ツリーを下の窓に移動</source>
            <translation>ツリーを下の窓に移動</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>ツリーを上の窓に移動</source>
            <translation>ツリーを上の窓に移動</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>名前を変更</source>
            <translation>名前を変更</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>削除</source>
            <translation>削除</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイル作成・読み込み（上）</source>
            <translation>リストファイル作成・読み込み（上）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイル作成・読み込み（下）</source>
            <translation>リストファイル作成・読み込み（下）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイル保存（上）</source>
            <translation>リストファイル保存（上）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>リストファイル保存（下）</source>
            <translation>リストファイル保存（下）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>比較結果も保存（上／テスト版）</source>
            <translation>比較結果も保存（上／テスト版）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>比較結果も保存（下／テスト版）</source>
            <translation>比較結果も保存（下／テスト版）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>現在のツリーを下の窓に移動（上）</source>
            <translation>現在のツリーを下の窓に移動（上）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>現在のツリーを上の窓に移動（下）</source>
            <translation>現在のツリーを上の窓に移動（下）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>全ファイルを表示する（上）</source>
            <translation>全ファイルを表示する（上）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>全ファイルを表示する（下）</source>
            <translation>全ファイルを表示する（下）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／上）</source>
            <translation>重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／上）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／下）</source>
            <translation>重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／下）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（サイズ＋ＣＲＣ一致／上）</source>
            <translation>重複ファイル検索（サイズ＋ＣＲＣ一致／上）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイル検索（サイズ＋ＣＲＣ一致／下）</source>
            <translation>重複ファイル検索（サイズ＋ＣＲＣ一致／下）</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>フォルダ名：</source>
            <translation>フォルダ名：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>○：</source>
            <translation>○：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>時：</source>
            <translation>時：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>新：</source>
            <translation>新：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>古：</source>
            <translation>古：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>Ｃ：</source>
            <translation>Ｃ：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>大：</source>
            <translation>大：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>小：</source>
            <translation>小：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>×：</source>
            <translation>×：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>計：</source>
            <translation>計：</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>同期</source>
            <translation>同期</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>上のツリーと同期</source>
            <translation>上のツリーと同期</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>下のツリーと同期</source>
            <translation>下のツリーと同期</translation>
        </message>
        <message>
            <location filename="../display/PropertyUnit.cpp" />
            <source>同期しない</source>
            <translation>同期しない</translation>
        </message>
        <message>
            <location filename="../display/ReadFolderUnit.cpp" />
            <source>中止</source>
            <translation>中止</translation>
        </message>
        <message>
            <location filename="../display/TreeListView.cpp" />
            <source>ツリー表示中...</source>
            <translation>ツリー表示中...</translation>
        </message>
        <message>
            <location filename="../display/TreeListView.cpp" />
            <source>ツリー表示終了</source>
            <translation>ツリー表示終了</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>が揃っていない為、正確な比較が出来ていない可能性があります。詳しくはヘルプを見て下さい。</source>
            <translation>が揃っていない為、正確な比較が出来ていない可能性があります。詳しくはヘルプを見て下さい。</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>、サイズ</source>
            <translation>、サイズ</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>、ＣＲＣ</source>
            <translation>、ＣＲＣ</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>、日付</source>
            <translation>、日付</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>警告：比較の際</source>
            <translation>警告：比較の際</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>警告：重複検索の際</source>
            <translation>警告：重複検索の際</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>と部分比較；一致数：</source>
            <translation>と部分比較；一致数：</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>と全比較；一致数：</source>
            <translation>と全比較；一致数：</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>重複ﾌｧｲﾙ数(名前+ｻｲｽﾞ+CRC)：</source>
            <translation>重複ﾌｧｲﾙ数(名前+ｻｲｽﾞ+CRC)：</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>重複ﾌｧｲﾙ数(ｻｲｽﾞ+CRC)：</source>
            <translation>重複ﾌｧｲﾙ数(ｻｲｽﾞ+CRC)：</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>総ファイル数：</source>
            <translation>総ファイル数：</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>と比較</source>
            <translation>と比較</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>重複ファイル（名前+サイズ+ＣＲＣ）</source>
            <translation>重複ファイル（名前+サイズ+ＣＲＣ）</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>重複ファイル（サイズ+ＣＲＣ）</source>
            <translation>重複ファイル（サイズ+ＣＲＣ）</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>未比較</source>
            <translation>未比較</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>個(</source>
            <translation>個(</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>保存しました</source>
            <translation>保存しました</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>保存終了</source>
            <translation>保存終了</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>保存に失敗しました</source>
            <translation>保存に失敗しました</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>（</source>
            <translation>（</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>）</source>
            <translation>）</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>を上書きしますか？</source>
            <translation>を上書きしますか？</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>保存中止</source>
            <translation>保存中止</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>原因不明のエラーです。バグ報告をしてください。</source>
            <translation>原因不明のエラーです。バグ報告をしてください。</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>リストと表示部の整合性がとれてません。
明らかにバグですのでバグレポートをお願いします。</source>
            <translation>リストと表示部の整合性がとれてません。
明らかにバグですのでバグレポートをお願いします。</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewResults.cpp" />
            <source>表示部にフォーカスがありません。</source>
            <translation>表示部にフォーカスがありません。</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewTable.cpp" />
            <source>表示終了</source>
            <translation>表示終了</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewTable.cpp" />
            <source>ソート中</source>
            <translation>ソート中</translation>
        </message>
        <message>
            <location filename="../display/TreeListViewTable.cpp" />
            <source>ソート終了</source>
            <translation>ソート終了</translation>
        </message>
        <message>
            <location filename="../display/UiSeam.cpp" />
            <source>リストテーブル(*.lft)</source>
            <translation>リストテーブル(*.lft)</translation>
        </message>
        <message>
            <location filename="../display/UiSeam.cpp" />
            <source>旧リストファイル(*.lf)</source>
            <translation>旧リストファイル(*.lf)</translation>
        </message>
        <message>
            <location filename="../app/AboutUnit.cpp" />
            <source>ﾊﾞｰｼﾞｮﾝ情報</source>
            <translation>ﾊﾞｰｼﾞｮﾝ情報</translation>
        </message>
        <message>
            <location filename="../app/AboutUnit.cpp" />
            <source>フォルダの中身を比べる道具</source>
            <translation>フォルダの中身を比べる道具</translation>
        </message>
        <message>
            <location filename="../app/AboutUnit.cpp" />
            <source>リスト・比較・重複ファイル検索</source>
            <translation>リスト・比較・重複ファイル検索</translation>
        </message>
        <message>
            <location filename="../app/AboutUnit.cpp" />
            <source>Linux デスクトップ版</source>
            <translation>Linux デスクトップ版</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>ファイル(&amp;F)</source>
            <translation>ファイル(&amp;F)</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>ダイジェストファイル</source>
            <translation>ダイジェストファイル</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>作らない</source>
            <translation>作らない</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>終了(&amp;X)</source>
            <translation>終了(&amp;X)</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>表示(&amp;D)</source>
            <translation>表示(&amp;D)</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>相違のみ表示</source>
            <translation>相違のみ表示</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>表示サイズ(小さめ) </source>
            <translation>表示サイズ(小さめ) </translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>表示サイズ(普通) </source>
            <translation>表示サイズ(普通) </translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>表示サイズ(大きめ) </source>
            <translation>表示サイズ(大きめ) </translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>比較(&amp;C)</source>
            <translation>比較(&amp;C)</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>上下でリストを比較</source>
            <translation>上下でリストを比較</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>更新日時の2秒以内の違いを無視して比較</source>
            <translation>更新日時の2秒以内の違いを無視して比較</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>ヘルプ(&amp;H)</source>
            <translation>ヘルプ(&amp;H)</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>記号の意味(&amp;M)</source>
            <translation>記号の意味(&amp;M)</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>バージョン情報(&amp;A)</source>
            <translation>バージョン情報(&amp;A)</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>テスト実行</source>
            <translation>テスト実行</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>処理中ですがロックをはずしますか？
終了するにはロックを外す必要があります。</source>
            <translation>処理中ですがロックをはずしますか？
終了するにはロックを外す必要があります。</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>ロックを外しました。終了するには更に終了ボタンを押す必要があります。</source>
            <translation>ロックを外しました。終了するには更に終了ボタンを押す必要があります。</translation>
        </message>
        <message>
            <location filename="../app/MainUnit.cpp" />
            <source>未保存のリストがありますが、本当に終了しますか？</source>
            <translation>未保存のリストがありますが、本当に終了しますか？</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>リストファイルを読み込んだ</source>
            <translation>リストファイルを読み込んだ</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>フォルダからリストファイルを作成した</source>
            <translation>フォルダからリストファイルを作成した</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>比較した結果、このフォルダより下は完全に一致する</source>
            <translation>比較した結果、このフォルダより下は完全に一致する</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>比較した結果、このフォルダより下に一致しないファイルが存在する</source>
            <translation>比較した結果、このフォルダより下に一致しないファイルが存在する</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>重複しているファイル（名前＋サイズ＋ＣＲＣ）は、このフォルダより下には存在しない</source>
            <translation>重複しているファイル（名前＋サイズ＋ＣＲＣ）は、このフォルダより下には存在しない</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>重複しているファイル（名前＋サイズ＋ＣＲＣ）が、このフォルダより下に存在する</source>
            <translation>重複しているファイル（名前＋サイズ＋ＣＲＣ）が、このフォルダより下に存在する</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>重複しているファイル（サイズ＋ＣＲＣ）は、このフォルダより下には存在しない</source>
            <translation>重複しているファイル（サイズ＋ＣＲＣ）は、このフォルダより下には存在しない</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>重複しているファイル（サイズ＋ＣＲＣ）が、このフォルダより下に存在する</source>
            <translation>重複しているファイル（サイズ＋ＣＲＣ）が、このフォルダより下に存在する</translation>
        </message>
        <message>
            <location filename="../app/MeanUnit.cpp" />
            <source>記号の意味</source>
            <translation>記号の意味</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>自動判別(*.*)</source>
            <translation>自動判別(*.*)</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>現在のフォルダ
</source>
            <translation>現在のフォルダ
</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>リストファイル</source>
            <translation>リストファイル</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>リストファイルを選択します</source>
            <translation>リストファイルを選択します</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>現在のフォルダを読み込み、リストファイルを作成します</source>
            <translation>現在のフォルダを読み込み、リストファイルを作成します</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>キャンセル</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>選択を中止します</source>
            <translation>選択を中止します</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>おそらくフォルダが削除された為、エラーがおきています。</source>
            <translation>おそらくフォルダが削除された為、エラーがおきています。</translation>
        </message>
        <message>
            <location filename="../app/OpenUnit.cpp" />
            <source>
バグレポートをして下さい</source>
            <translation>
バグレポートをして下さい</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>例外が生じました</source>
            <translation>例外が生じました</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>バグです。</source>
            <translation>バグです。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>エラーが生じました。バグレポートをして下さい。
</source>
            <translation>エラーが生じました。バグレポートをして下さい。
</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source> : フォルダのパスが長すぎます（255バイトまで）。</source>
            <translation> : フォルダのパスが長すぎます（255バイトまで）。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source> の中に、フォルダ名・ファイル名・拡張子の合計が260バイトを超えるファイルがあります。</source>
            <translation> の中に、フォルダ名・ファイル名・拡張子の合計が260バイトを超えるファイルがあります。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source> は存在しません。</source>
            <translation> は存在しません。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source> のファイル形式が正しくありません。</source>
            <translation> のファイル形式が正しくありません。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>を読み込み中に中止ボタンが押されました。
正しくリストファイルを読み直して下さい。</source>
            <translation>を読み込み中に中止ボタンが押されました。
正しくリストファイルを読み直して下さい。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>を読み込み中に原因不明のエラーが発生しました。</source>
            <translation>を読み込み中に原因不明のエラーが発生しました。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>と同じ名前のリストファイルが
既に読み込まれています。
違う名前を入力して下さい。</source>
            <translation>と同じ名前のリストファイルが
既に読み込まれています。
違う名前を入力して下さい。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>例外が生じました。異常終了します。</source>
            <translation>例外が生じました。異常終了します。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>読込中にエラーが生じました。起動時に選択されたファイルは読み込まれませんでした。</source>
            <translation>読込中にエラーが生じました。起動時に選択されたファイルは読み込まれませんでした。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>通常モードに入ります。</source>
            <translation>通常モードに入ります。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>リストの比較結果を保存読込できる機能を使えるようにします</source>
            <translation>リストの比較結果を保存読込できる機能を使えるようにします</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>（テスト中の機能です）。
ファイルメニューから選んで下さい。</source>
            <translation>（テスト中の機能です）。
ファイルメニューから選んで下さい。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>ツリーが正しく選択されていません。</source>
            <translation>ツリーが正しく選択されていません。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>新しい名前を入力してください。
ただし「</source>
            <translation>新しい名前を入力してください。
ただし「</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>」の文字は使えません。</source>
            <translation>」の文字は使えません。</translation>
        </message>
        <message>
            <location filename="../app/Quorv.cpp" />
            <source>名前が重複しているか、使えない文字を使っています</source>
            <translation>名前が重複しているか、使えない文字を使っています</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>フォルダを読めません</source>
            <translation>フォルダを読めません</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>ファイルを読めません。CRCはありません</source>
            <translation>ファイルを読めません。CRCはありません</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>読込中に内容が変わりました。CRCはありません</source>
            <translation>読込中に内容が変わりました。CRCはありません</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>特殊なファイル（FIFO、ソケット、デバイス）なので除きました</source>
            <translation>特殊なファイル（FIFO、ソケット、デバイス）なので除きました</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>リンク先のないリンクなので除きました</source>
            <translation>リンク先のないリンクなので除きました</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>フォルダへのリンクなので、たどりませんでした</source>
            <translation>フォルダへのリンクなので、たどりませんでした</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>上のフォルダと同じフォルダなので、たどりませんでした</source>
            <translation>上のフォルダと同じフォルダなので、たどりませんでした</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source> の読み込みで、読めなかったものと除いたものがあります。
</source>
            <translation> の読み込みで、読めなかったものと除いたものがあります。
</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>読めなかったフォルダ：</source>
            <translation>読めなかったフォルダ：</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>
読めなかったファイル（CRCなし）：</source>
            <translation>
読めなかったファイル（CRCなし）：</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>
除いたもの（特殊なファイル、リンク）：</source>
            <translation>
除いたもの（特殊なファイル、リンク）：</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>場所</source>
            <translation>場所</translation>
        </message>
        <message>
            <location filename="../app/ScanIssuesUnit.cpp" />
            <source>理由</source>
            <translation>理由</translation>
        </message>
        <message>
            <location filename="../display/DisplayMyLFDuplicates.cpp" />
            <source>重複ファイルを照合中…</source>
            <translation>重複ファイルを照合中…</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ハードリンクに置き換え</source>
            <translation>ハードリンクに置き換え</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ごみ箱へ移動</source>
            <translation>ごみ箱へ移動</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ハードリンクに置き換え中…</source>
            <translation>ハードリンクに置き換え中…</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ごみ箱へ移動中…</source>
            <translation>ごみ箱へ移動中…</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ハードリンクに置き換え中止</source>
            <translation>ハードリンクに置き換え中止</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ごみ箱へ移動中止</source>
            <translation>ごみ箱へ移動中止</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ハードリンクに置き換え終了（%1個）</source>
            <translation>ハードリンクに置き換え終了（%1個）</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ごみ箱へ移動終了（%1個）</source>
            <translation>ごみ箱へ移動終了（%1個）</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>エラーが生じました</source>
            <translation>エラーが生じました</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>内容を照合できていません</source>
            <translation>内容を照合できていません</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残すファイルを一つに決められません</source>
            <translation>残すファイルを一つに決められません</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残すファイルがシンボリックリンクです</source>
            <translation>残すファイルがシンボリックリンクです</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残すファイルが検索の後に変更されたか、なくなりました</source>
            <translation>残すファイルが検索の後に変更されたか、なくなりました</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>検索の後に変更されたか、なくなりました</source>
            <translation>検索の後に変更されたか、なくなりました</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>内容が一致しません</source>
            <translation>内容が一致しません</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>シンボリックリンクです</source>
            <translation>シンボリックリンクです</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>ほかのファイルと同じ実体です（ハードリンク）</source>
            <translation>ほかのファイルと同じ実体です（ハードリンク）</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残すファイルと別のファイルシステムにあります</source>
            <translation>残すファイルと別のファイルシステムにあります</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>このファイルシステムではできません</source>
            <translation>このファイルシステムではできません</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>残す</source>
            <translation>残す</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>そのまま（%1）</source>
            <translation>そのまま（%1）</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>%1：%2</source>
            <translation>%1：%2</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>この重複ファイルの組には、ハードリンクに置き換えられるファイルがありません。
%1</source>
            <translation>この重複ファイルの組には、ハードリンクに置き換えられるファイルがありません。
%1</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>この重複ファイルの組には、ごみ箱へ移動できるファイルがありません。
%1</source>
            <translation>この重複ファイルの組には、ごみ箱へ移動できるファイルがありません。
%1</translation>
        </message>
        <message>
            <location filename="../display/GroupActionText.cpp" />
            <source>%1
次のファイルはそのままです。
%2</source>
            <translation>%1
次のファイルはそのままです。
%2</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイルをごみ箱へ移動（上）</source>
            <translation>重複ファイルをごみ箱へ移動（上）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイルをごみ箱へ移動（下）</source>
            <translation>重複ファイルをごみ箱へ移動（下）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイルをハードリンクに置き換え（上）</source>
            <translation>重複ファイルをハードリンクに置き換え（上）</translation>
        </message>
        <message>
            <location filename="../display/PaneLayout.cpp" />
            <source>重複ファイルをハードリンクに置き換え（下）</source>
            <translation>重複ファイルをハードリンクに置き換え（下）</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>%1 の重複ファイル%2個のうち、%3個をハードリンクに置き換えます。</source>
            <translation>%1 の重複ファイル%2個のうち、%3個をハードリンクに置き換えます。</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>%1 の重複ファイル%2個のうち、%3個をごみ箱へ移動します。</source>
            <translation>%1 の重複ファイル%2個のうち、%3個をごみ箱へ移動します。</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>残すファイル：%1</source>
            <translation>残すファイル：%1</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>（選んだファイル %1 ではなく、パスの順で最初のファイルを残します）</source>
            <translation>（選んだファイル %1 ではなく、パスの順で最初のファイルを残します）</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>ファイル</source>
            <translation>ファイル</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>処理</source>
            <translation>処理</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>ハードリンクへの置き換えは元に戻せません。</source>
            <translation>ハードリンクへの置き換えは元に戻せません。</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>置き換えたファイルの更新日時や属性は、残すファイルのものになります。</source>
            <translation>置き換えたファイルの更新日時や属性は、残すファイルのものになります。</translation>
        </message>
        <message>
            <location filename="../app/DupActionUnit.cpp" />
            <source>ごみ箱へ移動したファイルは、デスクトップのごみ箱から元に戻せます。</source>
            <translation>ごみ箱へ移動したファイルは、デスクトップのごみ箱から元に戻せます。</translation>
        </message>
    </context>
</TS>
