<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>BrowserExtension</name>
    <message>
        <source>Zelt Share</source>
        <extracomment>The extension&apos;s name in the browser&apos;s list of extensions.</extracomment>
        <translation>Zelt Share</translation>
    </message>
    <message>
        <source>Send the page, a selection, a link or an image to a Zelt thread or to Tovi.</source>
        <extracomment>The extension&apos;s description in the browser&apos;s list of extensions.</extracomment>
        <translation>ページ、選択範囲、リンク、画像を Zelt のスレッドまたは Tovi に送信します。</translation>
    </message>
    <message>
        <source>Send Page to Zelt</source>
        <extracomment>The toolbar button, and the context-menu entry on a page.</extracomment>
        <translation>ページを Zelt に送信</translation>
    </message>
    <message>
        <source>Send Selection to Zelt</source>
        <extracomment>The context-menu entry on selected text: the page with the selection.</extracomment>
        <translation>選択範囲を Zelt に送信</translation>
    </message>
    <message>
        <source>Send Link to Zelt</source>
        <extracomment>The context-menu entry on a link.</extracomment>
        <translation>リンクを Zelt に送信</translation>
    </message>
    <message>
        <source>Send Image to Zelt</source>
        <extracomment>The context-menu entry on an image.</extracomment>
        <translation>画像を Zelt に送信</translation>
    </message>
    <message>
        <source>Zelt Share is not set up for this browser. Install it, or run zelt-share-enable-browsers, and try again.</source>
        <extracomment>The toolbar button&apos;s tooltip when the browser cannot start Zelt Share&apos;s program. Keep the command zelt-share-enable-browsers as it is.</extracomment>
        <translation>このブラウザーでは Zelt Share が設定されていません。インストールするか zelt-share-enable-browsers を実行してから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Zelt Share did not answer.</source>
        <extracomment>The toolbar button&apos;s tooltip when Zelt Share&apos;s program ended without an answer.</extracomment>
        <translation>Zelt Share から応答がありませんでした。</translation>
    </message>
    <message>
        <source>The image could not be read from the page.</source>
        <extracomment>The toolbar button&apos;s tooltip when an image without a web address could not be read.</extracomment>
        <translation>ページから画像を読み込めませんでした。</translation>
    </message>
</context>
<context>
    <name>BrowserShareRequest</name>
    <message>
        <source>The message from the browser is not valid JSON: %1.</source>
        <translation>ブラウザーからのメッセージが有効な JSON ではありません（%1）。</translation>
    </message>
    <message>
        <source>The message from the browser is not a JSON object.</source>
        <translation>ブラウザーからのメッセージが JSON オブジェクトではありません。</translation>
    </message>
    <message>
        <source>The message from the browser has no kind.</source>
        <translation>ブラウザーからのメッセージに種類（kind）が指定されていません。</translation>
    </message>
    <message>
        <source>The browser asked for an unknown kind of share: %1.</source>
        <translation>ブラウザーから不明な種類の共有（%1）が要求されました。</translation>
    </message>
    <message>
        <source>The message from the browser has an unknown field: %1.</source>
        <translation>ブラウザーからのメッセージに不明なフィールド（%1）があります。</translation>
    </message>
    <message>
        <source>The field %1 of the message from the browser is not a string.</source>
        <translation>ブラウザーからのメッセージのフィールド %1 が文字列ではありません。</translation>
    </message>
    <message>
        <source>Only web pages (http or https) can be sent to Zelt.</source>
        <translation>Zelt に送信できるのはウェブページ（http または https）のみです。</translation>
    </message>
    <message>
        <source>Only web links (http or https) can be sent to Zelt.</source>
        <translation>Zelt に送信できるのはウェブリンク（http または https）のみです。</translation>
    </message>
    <message>
        <source>The image from the browser has no image type.</source>
        <translation>ブラウザーからの画像に画像の種類が指定されていません。</translation>
    </message>
    <message>
        <source>The image from the browser is not valid base64 data.</source>
        <translation>ブラウザーからの画像が有効な base64 データではありません。</translation>
    </message>
    <message>
        <source>The image from the browser is larger than 32 MiB.</source>
        <translation>ブラウザーからの画像が 32 MiB を超えています。</translation>
    </message>
</context>
<context>
    <name>ContentType</name>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>アーカイブ</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>ウェブページ</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Zelt に送信</translation>
    </message>
    <message>
        <source>Share sheet</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>共有シート</translation>
    </message>
    <message>
        <source>Send files and links to a Zelt thread or to Tovi</source>
        <translation>ファイルやリンクを Zelt のスレッドまたは Tovi に送信します</translation>
    </message>
    <message>
        <source>Zelt;Tovi;share;send;upload;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;共有;シェア;送信;アップロード;ファイル;リンク;</translation>
    </message>
    <message>
        <source>Send the selected files to a Zelt thread or to Tovi</source>
        <translation>選択したファイルを Zelt のスレッドまたは Tovi に送信します</translation>
    </message>
    <message>
        <source>Zelt</source>
        <extracomment>The product&apos;s name, as an entry of Thunar&apos;s &quot;Send To&quot; menu. Keep it as it is.</extracomment>
        <translation>Zelt</translation>
    </message>
    <message>
        <source>Zelt Controls</source>
        <translation>Zelt コントロール</translation>
    </message>
    <message>
        <source>Zelt shortcuts</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Zelt のショートカット</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread, on Tovi, with dictation or in a call</source>
        <translation>Zelt を新しいスレッド、Tovi、音声入力、または通話で開きます</translation>
    </message>
    <message>
        <source>Zelt;Tovi;thread;dictation;call;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;スレッド;音声入力;ディクテーション;通話;音声通話;</translation>
    </message>
</context>
<context>
    <name>DestinationRow</name>
    <message>
        <source>To %1</source>
        <extracomment>The destination row as a screen reader names it; %1 is Tovi or a thread&apos;s title.</extracomment>
        <translation>送信先: %1</translation>
    </message>
    <message>
        <source>Chooses where to send %1</source>
        <extracomment>%1 is &quot;this file&quot;, &quot;this image&quot;, &quot;these files&quot; or &quot;this&quot;.</extracomment>
        <translation>%1の送信先を選択します</translation>
    </message>
    <message>
        <source>To</source>
        <translation>送信先</translation>
    </message>
    <message>
        <source>Loading destinations</source>
        <translation>送信先を読み込み中</translation>
    </message>
</context>
<context>
    <name>ExtensionContext</name>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 のサイズが %2 を超えています。ファイルとして保存し、そのファイルを共有してください。</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>有効な data: URI ではありません: %1</translation>
    </message>
    <message>
        <source>Not a valid link: %1</source>
        <translation>有効なリンクではありません: %1</translation>
    </message>
    <message>
        <source>--page needs a JSON object with url, title and selection.</source>
        <translation>--page には url、title、selection を含む JSON オブジェクトが必要です。</translation>
    </message>
    <message>
        <source>The standard input could not be read.</source>
        <translation>標準入力を読み取れませんでした。</translation>
    </message>
    <message>
        <source>The standard input holds more than %1.</source>
        <translation>標準入力のデータが %1 を超えています。</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input holds no links.</source>
        <translation>標準入力にリンクがないため、何も共有されませんでした。</translation>
    </message>
    <message>
        <source>The standard input can be shared once only.</source>
        <translation>標準入力は一度しか共有できません。</translation>
    </message>
    <message>
        <source>There is no standard input to share.</source>
        <translation>共有する標準入力がありません。</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input is empty.</source>
        <translation>標準入力が空のため、何も共有されませんでした。</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share the standard input.</source>
        <translation>標準入力を共有するための空きディスク容量が足りません。</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>不明なオプションです: %1</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 には値が必要です。</translation>
    </message>
    <message>
        <source>--uri-list takes - and reads the links from the standard input.</source>
        <translation>--uri-list には - を指定します。リンクは標準入力から読み取ります。</translation>
    </message>
</context>
<context>
    <name>HeadlessShare</name>
    <message>
        <source>Uploading %1%</source>
        <translation>アップロード中 %1%</translation>
    </message>
    <message>
        <source>Tovi</source>
        <translation>Tovi</translation>
    </message>
    <message>
        <source>The list of destinations could not be written.</source>
        <translation>送信先の一覧を出力できませんでした。</translation>
    </message>
    <message>
        <source>No recent thread has the ID “%1”.</source>
        <translation>ID が「%1」の最近のスレッドはありません。</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>「%1」に一致するスレッドはありません</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>送信しました</translation>
    </message>
    <message>
        <source>Tovi cannot receive shares right now.</source>
        <translation>Tovi は現在、共有を受け取れません。</translation>
    </message>
    <message>
        <source>There is nothing to send.</source>
        <translation>送信するものがありません。</translation>
    </message>
</context>
<context>
    <name>IntakeText</name>
    <message>
        <source>Choose a file to share.</source>
        <translation>共有するファイルを選択してください。</translation>
    </message>
    <message>
        <source>Share up to 10 files at a time.</source>
        <translation>一度に共有できるファイルは 10 個までです。</translation>
    </message>
    <message>
        <source>Folders cannot be shared with Zelt. Share the files inside instead.</source>
        <translation>フォルダーは Zelt と共有できません。代わりにフォルダー内のファイルを共有してください。</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 は空です。</translation>
    </message>
    <message>
        <source>This item cannot be shared with Zelt.</source>
        <translation>この項目は Zelt と共有できません。</translation>
    </message>
    <message>
        <source>A shared file could not be loaded.</source>
        <translation>共有されたファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share %1.</source>
        <translation>%1 を共有するための空きディスク容量が足りません。</translation>
    </message>
    <message>
        <source>%1 changed while it was copied. Share it again.</source>
        <translation>%1 はコピー中に変更されました。もう一度共有してください。</translation>
    </message>
</context>
<context>
    <name>MessageField</name>
    <message>
        <source>Add a message</source>
        <translation>メッセージを追加</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Zelt に送信</translation>
    </message>
    <message>
        <source>Share files and links with a Zelt thread or with Tovi</source>
        <translation>ファイルやリンクを Zelt のスレッドまたは Tovi と共有</translation>
    </message>
    <message>
        <source>Send files, images, movies, text and links from any application to Zelt: pick Tovi, a recent thread or a thread found by search, add a message, and send.</source>
        <translation>どのアプリケーションからでも、ファイル、画像、動画、テキスト、リンクを Zelt に送信できます。Tovi、最近のスレッド、または検索で見つけたスレッドを選び、メッセージを添えて送信します。</translation>
    </message>
    <message>
        <source>The share sheet is offered in the file manager&apos;s context menu and in &quot;Open With&quot;, and uses the session of the Zelt application that is signed in on this computer.</source>
        <extracomment>&quot;Open With&quot; is the file manager&apos;s menu of that name: use its name in your language.</extracomment>
        <translation>共有シートはファイルマネージャーのコンテキストメニューと「アプリケーションで開く」から利用でき、このコンピューターでサインインしている Zelt アプリケーションのセッションを使用します。</translation>
    </message>
</context>
<context>
    <name>NativeMessageChannel</name>
    <message>
        <source>The message from the browser was cut short.</source>
        <translation>ブラウザーからのメッセージが途中で途切れています。</translation>
    </message>
    <message>
        <source>The message from the browser is too large: %1 bytes, at most %2.</source>
        <translation>ブラウザーからのメッセージが大きすぎます（%1 バイト、上限は %2 バイト）。</translation>
    </message>
</context>
<context>
    <name>PasskeyOverlay</name>
    <message>
        <source>Use your security key</source>
        <translation>セキュリティキーを使用</translation>
    </message>
    <message>
        <source>Enter the PIN of your security key.</source>
        <translation>セキュリティキーの PIN を入力してください。</translation>
    </message>
    <message>
        <source>Touch your security key to continue.</source>
        <translation>続行するには、セキュリティキーに触れてください。</translation>
    </message>
    <message>
        <source>Insert your security key.</source>
        <translation>セキュリティキーを挿入してください。</translation>
    </message>
    <message>
        <source>Is your passkey on your phone or in a password manager? Open Zelt instead, and share again once you have authenticated there.</source>
        <translation>パスキーがスマートフォンやパスワードマネージャーにある場合は、代わりに Zelt を開いて認証してから、もう一度共有してください。</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>PIN が正しくありません。</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Open Zelt Instead</source>
        <translation>代わりに Zelt を開く</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message numerus="yes">
        <source>Wrong PIN. %n attempt(s) left.</source>
        <translation>
            <numerusform>PIN が正しくありません。あと %n 回試せます。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasskeyStepUp</name>
    <message>
        <source>Open Zelt to authenticate with your passkey, then share again.</source>
        <translation>Zelt を開いてパスキーで認証してから、もう一度共有してください。</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt はパスキーの認証画面を表示できませんでした。</translation>
    </message>
</context>
<context>
    <name>PurposeHelper</name>
    <message>
        <source>The Share menu ended the request before sending all of it.</source>
        <translation>「共有」メニューが、要求をすべて送る前に終了しました。</translation>
    </message>
    <message>
        <source>The Share menu sent a request that Zelt cannot read.</source>
        <translation>「共有」メニューから、Zelt が読み取れない要求が送られました。</translation>
    </message>
    <message>
        <source>The Share menu&apos;s request is too large for Zelt.</source>
        <translation>「共有」メニューからの要求が大きすぎて、Zelt では扱えません。</translation>
    </message>
    <message>
        <source>Zelt cannot take this kind of share: %1</source>
        <translation>Zelt はこの種類の共有を受け付けられません: %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 のサイズが %2 を超えています。ファイルとして保存し、そのファイルを共有してください。</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>有効な data: URI ではありません: %1</translation>
    </message>
    <message>
        <source>Choose a file to share.</source>
        <translation>共有するファイルを選択してください。</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: it is neither a file nor a link.</source>
        <translation>%1 はファイルでもリンクでもないため、Zelt で共有できません。</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: no file has that name.</source>
        <translation>%1 という名前のファイルがないため、Zelt で共有できません。</translation>
    </message>
    <message>
        <source>Zelt can share files on this computer and web links, not %1.</source>
        <translation>Zelt で共有できるのはこのコンピューター上のファイルとウェブリンクのみです。%1 は共有できません。</translation>
    </message>
    <message>
        <source>The page&apos;s title is too long to share.</source>
        <translation>ページのタイトルが長すぎるため、共有できません。</translation>
    </message>
    <message>
        <source>The shared data is more than Zelt takes at once. Share fewer items, or save them as files and share the files.</source>
        <translation>共有するデータが、Zelt が一度に受け取れる量を超えています。項目を減らすか、ファイルとして保存してそのファイルを共有してください。</translation>
    </message>
    <message>
        <source>KDE&apos;s Share menu starts this program with --server SOCKET; run zelt-share to share from a terminal.</source>
        <translation>このプログラムは KDE の「共有」メニューから --server SOCKET 付きで起動されます。ターミナルから共有するには zelt-share を実行してください。</translation>
    </message>
    <message>
        <source>The Share menu cannot be reached: %1</source>
        <translation>「共有」メニューに接続できません: %1</translation>
    </message>
    <message>
        <source>Zelt could not be started: %1</source>
        <translation>Zelt を起動できませんでした: %1</translation>
    </message>
    <message>
        <source>The Share menu closed the connection before the answer.</source>
        <translation>「共有」メニューが応答を待たずに接続を閉じました。</translation>
    </message>
</context>
<context>
    <name>PurposeMenu</name>
    <message>
        <source>Zelt</source>
        <extracomment>The product&apos;s name, as the plugin&apos;s name. Keep it as it is.</extracomment>
        <translation>Zelt</translation>
    </message>
    <message>
        <source>Send files, images and links to a Zelt thread or to Tovi</source>
        <translation>ファイル、画像、リンクを Zelt のスレッドまたは Tovi に送信します</translation>
    </message>
    <message>
        <source>Send to Zelt…</source>
        <extracomment>The entry of the Share menu; the ellipsis says that a window opens.</extracomment>
        <translation>Zelt に送信…</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>接続が閉じられました</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>操作がキャンセルされました</translation>
    </message>
</context>
<context>
    <name>SecurityKeyPasskeyPrompt</name>
    <message>
        <source>The security key&apos;s PIN is blocked.</source>
        <translation>セキュリティキーの PIN がロックされています。</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt はパスキーの認証画面を表示できませんでした。</translation>
    </message>
    <message>
        <source>The passkey is to be used through Zelt instead.</source>
        <translation>パスキーの認証は代わりに Zelt で行います。</translation>
    </message>
    <message>
        <source>The security key could not be opened.</source>
        <translation>セキュリティキーを開けませんでした。</translation>
    </message>
    <message>
        <source>This security key has no PIN to verify you with.</source>
        <translation>このセキュリティキーには本人確認用の PIN が設定されていません。</translation>
    </message>
    <message>
        <source>This security key is not registered with Zelt.</source>
        <translation>このセキュリティキーは Zelt に登録されていません。</translation>
    </message>
    <message>
        <source>The security key refused too many PINs. Remove it and insert it again.</source>
        <translation>PIN の誤りが多すぎるため、セキュリティキーが受け付けなくなりました。取り外してから、もう一度挿入してください。</translation>
    </message>
    <message>
        <source>The security key failed: %1</source>
        <translation>セキュリティキーでエラーが発生しました: %1</translation>
    </message>
    <message>
        <source>The security key refused the PIN.</source>
        <translation>セキュリティキーが PIN を受け付けませんでした。</translation>
    </message>
</context>
<context>
    <name>ServiceText</name>
    <message>
        <source>Open Zelt and sign in first.</source>
        <translation>先に Zelt を開いてサインインしてください。</translation>
    </message>
    <message>
        <source>The keyring is locked or unreachable. Unlock it, then share again.</source>
        <translation>キーリングがロックされているか、アクセスできません。ロックを解除してから、もう一度共有してください。</translation>
    </message>
    <message>
        <source>Zelt did not return a valid response.</source>
        <translation>Zelt から有効な応答が返されませんでした。</translation>
    </message>
    <message>
        <source>Zelt could not receive the share.</source>
        <translation>Zelt は共有を受け取れませんでした。</translation>
    </message>
    <message>
        <source>Zelt could not be reached.</source>
        <translation>Zelt に接続できませんでした。</translation>
    </message>
    <message>
        <source>The file upload did not return a valid response.</source>
        <translation>ファイルのアップロードで有効な応答が返されませんでした。</translation>
    </message>
    <message>
        <source>Authenticate with your passkey to send this.</source>
        <translation>送信するには、パスキーで認証してください。</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>要求がタイムアウトしました。</translation>
    </message>
    <message>
        <source>The proxy needs a user name and password: give them in the proxy address (http://user:password@proxy:port), or check the ones given.</source>
        <translation>プロキシにはユーザー名とパスワードが必要です。プロキシのアドレス（http://user:password@proxy:port）で指定するか、指定した内容を確認してください。</translation>
    </message>
</context>
<context>
    <name>ShareComposeModel</name>
    <message>
        <source>Tovi</source>
        <translation>Tovi</translation>
    </message>
</context>
<context>
    <name>ShareComposeView</name>
    <message>
        <source>this image</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>この画像</translation>
    </message>
    <message>
        <source>this</source>
        <extracomment>What was shared when it is not known yet. Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>この項目</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>このファイル</translation>
    </message>
    <message>
        <source>these files</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>これらのファイル</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Zelt に送信</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>送信中</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>送信済み</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>読み込み中</translation>
    </message>
    <message>
        <source>Drop to add to the share</source>
        <translation>ドロップして共有に追加</translation>
    </message>
</context>
<context>
    <name>ShareDestinationPicker</name>
    <message>
        <source>Tovi</source>
        <translation>Tovi</translation>
    </message>
    <message>
        <source>Send To</source>
        <translation>送信先</translation>
    </message>
    <message>
        <source>‹ Back</source>
        <translation>‹ 戻る</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Search Threads</source>
        <translation>スレッドを検索</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>検索中</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>送信先</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>検索結果</translation>
    </message>
    <message>
        <source>Finds the right thread or starts one</source>
        <translation>適切なスレッドを探すか、新しく始めます</translation>
    </message>
    <message>
        <source>Recent Threads</source>
        <translation>最近のスレッド</translation>
    </message>
    <message>
        <source>Loading recent threads</source>
        <translation>最近のスレッドを読み込み中</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>「%1」に一致するスレッドはありません</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>更新: %1</translation>
    </message>
</context>
<context>
    <name>ShareSheetWindow</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Zelt に送信</translation>
    </message>
</context>
<context>
    <name>ShareSubmission</name>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>ファイル「%1」を読み込めませんでした: %2</translation>
    </message>
</context>
<context>
    <name>ShareTemporaryDirectory</name>
    <message>
        <source>Zelt cannot keep copies in %1: it must be a folder of your own, not a link.</source>
        <translation>Zelt は %1 にコピーを保存できません。リンクではなく、自分が所有するフォルダーである必要があります。</translation>
    </message>
</context>
<context>
    <name>SharedFileList</name>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
</context>
<context>
    <name>SignInCard</name>
    <message>
        <source>Sign In to Zelt</source>
        <translation>Zelt にサインイン</translation>
    </message>
    <message>
        <source>Open Zelt and sign in, then share %1 again.</source>
        <translation>Zelt を開いてサインインしてから、%1をもう一度共有してください。</translation>
    </message>
</context>
<context>
    <name>SudoPasskey</name>
    <message>
        <source>Passkey authentication was canceled.</source>
        <translation>パスキー認証がキャンセルされました。</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
    <message>
        <source>Upload Progress</source>
        <translation>アップロードの進行状況</translation>
    </message>
    <message>
        <source>Uploading %1%</source>
        <translation>アップロード中 %1%</translation>
    </message>
</context>
<context>
    <name>ZeltControls</name>
    <message>
        <source>Cannot open Zelt: no D-Bus session bus (%1)</source>
        <translation>Zelt を開けません: D-Bus のセッションバスがありません（%1）</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the Zelt application (%1) is not installed on this session bus</source>
        <translation>Zelt を開けません: このセッションバスには Zelt アプリケーション（%1）がインストールされていません</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it could not be started (%1)</source>
        <translation>Zelt を開けません: 起動できませんでした（%1）</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it did not answer (%1)</source>
        <translation>Zelt を開けません: 応答がありませんでした（%1）</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the session bus went away (%1)</source>
        <translation>Zelt を開けません: セッションバスとの接続が失われました（%1）</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it refused the request (%1: %2)</source>
        <translation>Zelt を開けません: 要求が拒否されました（%1: %2）</translation>
    </message>
    <message>
        <source>New Thread</source>
        <translation>新しいスレッド</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread.</source>
        <translation>Zelt で新しいスレッドを開きます。</translation>
    </message>
    <message>
        <source>Dictate New Thread</source>
        <translation>新しいスレッドに音声入力</translation>
    </message>
    <message>
        <source>Open a new thread in Zelt and start dictation.</source>
        <translation>Zelt で新しいスレッドを開き、音声入力を開始します。</translation>
    </message>
    <message>
        <source>Open Tovi</source>
        <translation>Tovi を開く</translation>
    </message>
    <message>
        <source>Open Tovi in Zelt.</source>
        <translation>Zelt で Tovi を開きます。</translation>
    </message>
    <message>
        <source>Dictate to Tovi</source>
        <translation>Tovi に音声入力</translation>
    </message>
    <message>
        <source>Open Tovi and start dictation.</source>
        <translation>Tovi を開いて音声入力を開始します。</translation>
    </message>
    <message>
        <source>Call Tovi</source>
        <translation>Tovi と通話</translation>
    </message>
    <message>
        <source>Start a voice call with Tovi.</source>
        <translation>Tovi との音声通話を開始します。</translation>
    </message>
    <message>
        <source>usage: zelt-controls run KIND | open | list (KIND is one of %1)</source>
        <translation>使い方: zelt-controls run KIND | open | list（KIND は %1 のいずれか）</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>コマンドが指定されていません</translation>
    </message>
    <message>
        <source>run takes exactly one KIND</source>
        <translation>run には KIND を 1 つだけ指定してください</translation>
    </message>
    <message>
        <source>unknown control kind &quot;%1&quot;</source>
        <translation>「%1」は不明なコントロールの種類です</translation>
    </message>
    <message>
        <source>Zelt is not installed</source>
        <translation>Zelt がインストールされていません</translation>
    </message>
    <message>
        <source>Zelt could not be opened</source>
        <translation>Zelt を開けませんでした</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>「%1」は不明なコマンドです</translation>
    </message>
</context>
<context>
    <name>ZeltShareCommand</name>
    <message>
        <source>Usage: zelt-share [ITEM…]
       zelt-share --headless [--to tovi|thread:ID|search:TEXT]
                  [--message TEXT] ITEM…
       zelt-share --headless --list-destinations
       zelt-share --status
ITEM: a file path or URI (data: URIs too), --text TEXT, --page JSON, or -
(standard input). --page - reads the page from standard input, --uri-list -
a list of URIs. Without --headless the share sheet opens with the items.
</source>
        <extracomment>The command&apos;s usage. Keep the options and tovi, thread:ID, search:TEXT, JSON and ITEM as they are; the lines are at most 80 characters wide.</extracomment>
        <translation>使い方: zelt-share [ITEM…]
        zelt-share --headless [--to tovi|thread:ID|search:TEXT] [--message TEXT] ITEM…
        zelt-share --headless --list-destinations
        zelt-share --status
ITEM: ファイルのパスまたは URI（data: URI も可）、--text TEXT、--page JSON、
または -（標準入力）。--page - はページを、--uri-list - は URI の一覧を
標準入力から読み取ります。
--headless を指定しない場合は、項目を読み込んだ共有シートが開きます。
</translation>
    </message>
    <message>
        <source>Base origin: %1 (%2)</source>
        <extracomment>The origin&apos;s source is one of &quot;production&quot;, &quot;development&quot; and &quot;adopted&quot;, untranslated.</extracomment>
        <translation>ベースオリジン: %1（%2）</translation>
    </message>
    <message>
        <source>Shared session: %1</source>
        <translation>共有セッション: %1</translation>
    </message>
    <message>
        <source>signed in</source>
        <translation>サインイン済み</translation>
    </message>
    <message>
        <source>unknown (the keyring is locked or unreachable)</source>
        <translation>不明（キーリングがロックされているか、アクセスできません）</translation>
    </message>
    <message>
        <source>none (open Zelt and sign in)</source>
        <translation>なし（Zelt を開いてサインインしてください）</translation>
    </message>
    <message>
        <source>--to takes tovi, thread:ID or search:TEXT.</source>
        <translation>--to には tovi、thread:ID、search:TEXT のいずれかを指定してください。</translation>
    </message>
    <message>
        <source>%1: a value is missing.</source>
        <translation>%1: 値が指定されていません。</translation>
    </message>
    <message>
        <source>--to, --message and --list-destinations need --headless.</source>
        <translation>--to、--message、--list-destinations には --headless が必要です。</translation>
    </message>
    <message>
        <source>--list-destinations takes no items.</source>
        <translation>--list-destinations には項目を指定できません。</translation>
    </message>
    <message>
        <source>There is no display for the share sheet; use --headless to share from a terminal.</source>
        <translation>共有シートを表示するディスプレイがありません。ターミナルから共有するには --headless を使用してください。</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Zelt に送信</translation>
    </message>
</context>
<context>
    <name>zelt-share-browser-host</name>
    <message>
        <source>The share sheet could not be started: %1</source>
        <translation>共有シートを起動できませんでした: %1</translation>
    </message>
</context>
</TS>
