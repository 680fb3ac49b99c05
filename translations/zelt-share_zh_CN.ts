<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BrowserExtension</name>
    <message>
        <source>Zelt Share</source>
        <extracomment>The extension&apos;s name in the browser&apos;s list of extensions.</extracomment>
        <translation>Zelt 分享</translation>
    </message>
    <message>
        <source>Send the page, a selection, a link or an image to a Zelt thread or to Tovi.</source>
        <extracomment>The extension&apos;s description in the browser&apos;s list of extensions.</extracomment>
        <translation>将页面、选中的文本、链接或图片发送到 Zelt 对话或 Tovi。</translation>
    </message>
    <message>
        <source>Send Page to Zelt</source>
        <extracomment>The toolbar button, and the context-menu entry on a page.</extracomment>
        <translation>将页面发送到 Zelt</translation>
    </message>
    <message>
        <source>Send Selection to Zelt</source>
        <extracomment>The context-menu entry on selected text: the page with the selection.</extracomment>
        <translation>将选中内容发送到 Zelt</translation>
    </message>
    <message>
        <source>Send Link to Zelt</source>
        <extracomment>The context-menu entry on a link.</extracomment>
        <translation>将链接发送到 Zelt</translation>
    </message>
    <message>
        <source>Send Image to Zelt</source>
        <extracomment>The context-menu entry on an image.</extracomment>
        <translation>将图片发送到 Zelt</translation>
    </message>
    <message>
        <source>Zelt Share is not set up for this browser. Install it, or run zelt-share-enable-browsers, and try again.</source>
        <extracomment>The toolbar button&apos;s tooltip when the browser cannot start Zelt Share&apos;s program. Keep the command zelt-share-enable-browsers as it is.</extracomment>
        <translation>此浏览器尚未设置 Zelt 分享。请安装 Zelt 分享或运行 zelt-share-enable-browsers，然后重试。</translation>
    </message>
    <message>
        <source>Zelt Share did not answer.</source>
        <extracomment>The toolbar button&apos;s tooltip when Zelt Share&apos;s program ended without an answer.</extracomment>
        <translation>Zelt 分享没有响应。</translation>
    </message>
    <message>
        <source>The image could not be read from the page.</source>
        <extracomment>The toolbar button&apos;s tooltip when an image without a web address could not be read.</extracomment>
        <translation>无法从页面读取该图片。</translation>
    </message>
</context>
<context>
    <name>BrowserShareRequest</name>
    <message>
        <source>The message from the browser is not valid JSON: %1.</source>
        <translation>来自浏览器的消息不是有效的 JSON：%1。</translation>
    </message>
    <message>
        <source>The message from the browser is not a JSON object.</source>
        <translation>来自浏览器的消息不是 JSON 对象。</translation>
    </message>
    <message>
        <source>The message from the browser has no kind.</source>
        <translation>来自浏览器的消息缺少类型。</translation>
    </message>
    <message>
        <source>The browser asked for an unknown kind of share: %1.</source>
        <translation>浏览器请求了未知的分享类型：%1。</translation>
    </message>
    <message>
        <source>The message from the browser has an unknown field: %1.</source>
        <translation>来自浏览器的消息包含未知字段：%1。</translation>
    </message>
    <message>
        <source>The field %1 of the message from the browser is not a string.</source>
        <translation>来自浏览器的消息中，字段 %1 不是字符串。</translation>
    </message>
    <message>
        <source>Only web pages (http or https) can be sent to Zelt.</source>
        <translation>只能将网页（http 或 https）发送到 Zelt。</translation>
    </message>
    <message>
        <source>Only web links (http or https) can be sent to Zelt.</source>
        <translation>只能将网页链接（http 或 https）发送到 Zelt。</translation>
    </message>
    <message>
        <source>The image from the browser has no image type.</source>
        <translation>来自浏览器的图片未指明图片类型。</translation>
    </message>
    <message>
        <source>The image from the browser is not valid base64 data.</source>
        <translation>来自浏览器的图片不是有效的 base64 数据。</translation>
    </message>
    <message>
        <source>The image from the browser is larger than 32 MiB.</source>
        <translation>来自浏览器的图片大于 32 MiB。</translation>
    </message>
</context>
<context>
    <name>ContentType</name>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>归档文件</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>网页</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Send to Zelt</source>
        <translation>发送到 Zelt</translation>
    </message>
    <message>
        <source>Share sheet</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>分享面板</translation>
    </message>
    <message>
        <source>Send files and links to a Zelt thread or to Tovi</source>
        <translation>将文件和链接发送到 Zelt 对话或 Tovi</translation>
    </message>
    <message>
        <source>Zelt;Tovi;share;send;upload;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;分享;共享;发送;上传;share;send;upload;</translation>
    </message>
    <message>
        <source>Send the selected files to a Zelt thread or to Tovi</source>
        <translation>将选中的文件发送到 Zelt 对话或 Tovi</translation>
    </message>
    <message>
        <source>Zelt</source>
        <extracomment>The product&apos;s name, as an entry of Thunar&apos;s &quot;Send To&quot; menu. Keep it as it is.</extracomment>
        <translation>Zelt</translation>
    </message>
    <message>
        <source>Zelt Controls</source>
        <translation>Zelt 控制</translation>
    </message>
    <message>
        <source>Zelt shortcuts</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Zelt 快捷操作</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread, on Tovi, with dictation or in a call</source>
        <translation>打开 Zelt 以新建对话、使用 Tovi、开始听写或进行通话</translation>
    </message>
    <message>
        <source>Zelt;Tovi;thread;dictation;call;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;对话;会话;听写;口述;语音;通话;thread;dictation;call;</translation>
    </message>
</context>
<context>
    <name>DestinationRow</name>
    <message>
        <source>To %1</source>
        <extracomment>The destination row as a screen reader names it; %1 is Tovi or a thread&apos;s title.</extracomment>
        <translation>发送到 %1</translation>
    </message>
    <message>
        <source>Chooses where to send %1</source>
        <extracomment>%1 is &quot;this file&quot;, &quot;this image&quot;, &quot;these files&quot; or &quot;this&quot;.</extracomment>
        <translation>选择将%1发送到何处</translation>
    </message>
    <message>
        <source>To</source>
        <translation>发送到</translation>
    </message>
    <message>
        <source>Loading destinations</source>
        <translation>正在加载发送目标</translation>
    </message>
</context>
<context>
    <name>ExtensionContext</name>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 的内容超过 %2：请将其另存为文件，然后分享该文件。</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>不是有效的 data: URI：%1</translation>
    </message>
    <message>
        <source>Not a valid link: %1</source>
        <translation>不是有效的链接：%1</translation>
    </message>
    <message>
        <source>--page needs a JSON object with url, title and selection.</source>
        <translation>--page 需要一个包含 url、title 和 selection 的 JSON 对象。</translation>
    </message>
    <message>
        <source>The standard input could not be read.</source>
        <translation>无法读取标准输入。</translation>
    </message>
    <message>
        <source>The standard input holds more than %1.</source>
        <translation>标准输入的内容超过 %1。</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input holds no links.</source>
        <translation>未分享任何内容：标准输入中没有链接。</translation>
    </message>
    <message>
        <source>The standard input can be shared once only.</source>
        <translation>标准输入只能分享一次。</translation>
    </message>
    <message>
        <source>There is no standard input to share.</source>
        <translation>没有可分享的标准输入。</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input is empty.</source>
        <translation>未分享任何内容：标准输入为空。</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share the standard input.</source>
        <translation>磁盘可用空间不足，无法分享标准输入。</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>未知选项：%1</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 需要一个值。</translation>
    </message>
    <message>
        <source>--uri-list takes - and reads the links from the standard input.</source>
        <translation>--uri-list 只接受 -，并从标准输入读取链接。</translation>
    </message>
</context>
<context>
    <name>HeadlessShare</name>
    <message>
        <source>Uploading %1%</source>
        <translation>正在上传 %1%</translation>
    </message>
    <message>
        <source>Tovi</source>
        <translation>Tovi</translation>
    </message>
    <message>
        <source>The list of destinations could not be written.</source>
        <translation>无法输出发送目标列表。</translation>
    </message>
    <message>
        <source>No recent thread has the ID “%1”.</source>
        <translation>没有 ID 为“%1”的最近对话。</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>没有与“%1”匹配的对话</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <source>Tovi cannot receive shares right now.</source>
        <translation>Tovi 目前无法接收分享。</translation>
    </message>
    <message>
        <source>There is nothing to send.</source>
        <translation>没有要发送的内容。</translation>
    </message>
</context>
<context>
    <name>IntakeText</name>
    <message>
        <source>Choose a file to share.</source>
        <translation>请选择要分享的文件。</translation>
    </message>
    <message>
        <source>Share up to 10 files at a time.</source>
        <translation>一次最多可分享 10 个文件。</translation>
    </message>
    <message>
        <source>Folders cannot be shared with Zelt. Share the files inside instead.</source>
        <translation>无法将文件夹分享到 Zelt。请改为分享文件夹中的文件。</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 为空。</translation>
    </message>
    <message>
        <source>This item cannot be shared with Zelt.</source>
        <translation>此项目无法分享到 Zelt。</translation>
    </message>
    <message>
        <source>A shared file could not be loaded.</source>
        <translation>有一个要分享的文件无法加载。</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share %1.</source>
        <translation>磁盘可用空间不足，无法分享 %1。</translation>
    </message>
    <message>
        <source>%1 changed while it was copied. Share it again.</source>
        <translation>%1 在复制过程中发生了更改。请重新分享。</translation>
    </message>
</context>
<context>
    <name>MessageField</name>
    <message>
        <source>Add a message</source>
        <translation>添加消息</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Send to Zelt</source>
        <translation>发送到 Zelt</translation>
    </message>
    <message>
        <source>Share files and links with a Zelt thread or with Tovi</source>
        <translation>将文件和链接分享到 Zelt 对话或 Tovi</translation>
    </message>
    <message>
        <source>Send files, images, movies, text and links from any application to Zelt: pick Tovi, a recent thread or a thread found by search, add a message, and send.</source>
        <translation>从任意应用程序将文件、图片、视频、文本和链接发送到 Zelt：选择 Tovi、最近的对话或通过搜索找到的对话，添加一条消息，然后发送。</translation>
    </message>
    <message>
        <source>The share sheet is offered in the file manager&apos;s context menu and in &quot;Open With&quot;, and uses the session of the Zelt application that is signed in on this computer.</source>
        <extracomment>&quot;Open With&quot; is the file manager&apos;s menu of that name: use its name in your language.</extracomment>
        <translation>分享面板位于文件管理器的右键菜单和“打开方式”中，并使用此计算机上已登录的 Zelt 应用程序的登录会话。</translation>
    </message>
</context>
<context>
    <name>NativeMessageChannel</name>
    <message>
        <source>The message from the browser was cut short.</source>
        <translation>来自浏览器的消息不完整。</translation>
    </message>
    <message>
        <source>The message from the browser is too large: %1 bytes, at most %2.</source>
        <translation>来自浏览器的消息过大：%1 字节，最多允许 %2 字节。</translation>
    </message>
</context>
<context>
    <name>PasskeyOverlay</name>
    <message>
        <source>Use your security key</source>
        <translation>使用安全密钥</translation>
    </message>
    <message>
        <source>Enter the PIN of your security key.</source>
        <translation>请输入安全密钥的 PIN。</translation>
    </message>
    <message>
        <source>Touch your security key to continue.</source>
        <translation>请触摸安全密钥以继续。</translation>
    </message>
    <message>
        <source>Insert your security key.</source>
        <translation>请插入安全密钥。</translation>
    </message>
    <message>
        <source>Is your passkey on your phone or in a password manager? Open Zelt instead, and share again once you have authenticated there.</source>
        <translation>您的通行密钥在手机上或密码管理器中？请改为打开 Zelt，在其中完成验证后再重新分享。</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>PIN 错误。</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Open Zelt Instead</source>
        <translation>改为打开 Zelt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message numerus="yes">
        <source>Wrong PIN. %n attempt(s) left.</source>
        <translation>
            <numerusform>PIN 错误。还剩 %n 次尝试机会。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasskeyStepUp</name>
    <message>
        <source>Open Zelt to authenticate with your passkey, then share again.</source>
        <translation>请打开 Zelt 并使用通行密钥进行验证，然后重新分享。</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt 无法显示通行密钥提示。</translation>
    </message>
</context>
<context>
    <name>PurposeHelper</name>
    <message>
        <source>The Share menu ended the request before sending all of it.</source>
        <translation>“分享”菜单在请求尚未发送完毕时就将其结束了。</translation>
    </message>
    <message>
        <source>The Share menu sent a request that Zelt cannot read.</source>
        <translation>“分享”菜单发送了 Zelt 无法读取的请求。</translation>
    </message>
    <message>
        <source>The Share menu&apos;s request is too large for Zelt.</source>
        <translation>“分享”菜单的请求过大，Zelt 无法处理。</translation>
    </message>
    <message>
        <source>Zelt cannot take this kind of share: %1</source>
        <translation>Zelt 无法接收此类分享：%1</translation>
    </message>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 的内容超过 %2：请将其另存为文件，然后分享该文件。</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>不是有效的 data: URI：%1</translation>
    </message>
    <message>
        <source>Choose a file to share.</source>
        <translation>请选择要分享的文件。</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: it is neither a file nor a link.</source>
        <translation>Zelt 无法分享 %1：它既不是文件也不是链接。</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: no file has that name.</source>
        <translation>Zelt 无法分享 %1：不存在该名称的文件。</translation>
    </message>
    <message>
        <source>Zelt can share files on this computer and web links, not %1.</source>
        <translation>Zelt 可以分享此计算机上的文件和网页链接，但不能分享 %1。</translation>
    </message>
    <message>
        <source>The page&apos;s title is too long to share.</source>
        <translation>页面标题过长，无法分享。</translation>
    </message>
    <message>
        <source>The shared data is more than Zelt takes at once. Share fewer items, or save them as files and share the files.</source>
        <translation>分享的数据超出了 Zelt 单次可接收的上限。请减少分享的项目，或将其另存为文件后分享这些文件。</translation>
    </message>
    <message>
        <source>KDE&apos;s Share menu starts this program with --server SOCKET; run zelt-share to share from a terminal.</source>
        <translation>此程序由 KDE 的“分享”菜单以 --server SOCKET 启动；如需从终端分享，请运行 zelt-share。</translation>
    </message>
    <message>
        <source>The Share menu cannot be reached: %1</source>
        <translation>无法连接到“分享”菜单：%1</translation>
    </message>
    <message>
        <source>Zelt could not be started: %1</source>
        <translation>无法启动 Zelt：%1</translation>
    </message>
    <message>
        <source>The Share menu closed the connection before the answer.</source>
        <translation>“分享”菜单在收到应答前关闭了连接。</translation>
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
        <translation>将文件、图片和链接发送到 Zelt 对话或 Tovi</translation>
    </message>
    <message>
        <source>Send to Zelt…</source>
        <extracomment>The entry of the Share menu; the ellipsis says that a window opens.</extracomment>
        <translation>发送到 Zelt……</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>连接已关闭</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>操作已取消</translation>
    </message>
</context>
<context>
    <name>SecurityKeyPasskeyPrompt</name>
    <message>
        <source>The security key&apos;s PIN is blocked.</source>
        <translation>安全密钥的 PIN 已被锁定。</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt 无法显示通行密钥提示。</translation>
    </message>
    <message>
        <source>The passkey is to be used through Zelt instead.</source>
        <translation>请改为通过 Zelt 使用该通行密钥。</translation>
    </message>
    <message>
        <source>The security key could not be opened.</source>
        <translation>无法打开安全密钥。</translation>
    </message>
    <message>
        <source>This security key has no PIN to verify you with.</source>
        <translation>此安全密钥未设置 PIN，无法验证您的身份。</translation>
    </message>
    <message>
        <source>This security key is not registered with Zelt.</source>
        <translation>此安全密钥未在 Zelt 中注册。</translation>
    </message>
    <message>
        <source>The security key refused too many PINs. Remove it and insert it again.</source>
        <translation>安全密钥拒绝的 PIN 次数过多。请将其拔下后重新插入。</translation>
    </message>
    <message>
        <source>The security key failed: %1</source>
        <translation>安全密钥出错：%1</translation>
    </message>
    <message>
        <source>The security key refused the PIN.</source>
        <translation>安全密钥拒绝了该 PIN。</translation>
    </message>
</context>
<context>
    <name>ServiceText</name>
    <message>
        <source>Open Zelt and sign in first.</source>
        <translation>请先打开 Zelt 并登录。</translation>
    </message>
    <message>
        <source>The keyring is locked or unreachable. Unlock it, then share again.</source>
        <translation>密钥环已锁定或无法访问。请将其解锁，然后重新分享。</translation>
    </message>
    <message>
        <source>Zelt did not return a valid response.</source>
        <translation>Zelt 未返回有效的响应。</translation>
    </message>
    <message>
        <source>Zelt could not receive the share.</source>
        <translation>Zelt 无法接收此分享。</translation>
    </message>
    <message>
        <source>Zelt could not be reached.</source>
        <translation>无法连接到 Zelt。</translation>
    </message>
    <message>
        <source>The file upload did not return a valid response.</source>
        <translation>文件上传未返回有效的响应。</translation>
    </message>
    <message>
        <source>Authenticate with your passkey to send this.</source>
        <translation>请使用通行密钥进行验证以发送此内容。</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>请求超时。</translation>
    </message>
    <message>
        <source>The proxy needs a user name and password: give them in the proxy address (http://user:password@proxy:port), or check the ones given.</source>
        <translation>代理需要用户名和密码：请在代理地址中提供（http://user:password@proxy:port），或检查已提供的用户名和密码。</translation>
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
        <translation>此图片</translation>
    </message>
    <message>
        <source>this</source>
        <extracomment>What was shared when it is not known yet. Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>此内容</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>此文件</translation>
    </message>
    <message>
        <source>these files</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>这些文件</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>发送到 Zelt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>正在发送</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>正在加载</translation>
    </message>
    <message>
        <source>Drop to add to the share</source>
        <translation>拖放到此处以添加</translation>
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
        <translation>发送到</translation>
    </message>
    <message>
        <source>‹ Back</source>
        <translation>‹ 返回</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Search Threads</source>
        <translation>搜索对话</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>正在搜索</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>发送目标</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>搜索结果</translation>
    </message>
    <message>
        <source>Finds the right thread or starts one</source>
        <translation>查找合适的对话或新建对话</translation>
    </message>
    <message>
        <source>Recent Threads</source>
        <translation>最近的对话</translation>
    </message>
    <message>
        <source>Loading recent threads</source>
        <translation>正在加载最近的对话</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>没有与“%1”匹配的对话</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>更新于%1</translation>
    </message>
</context>
<context>
    <name>ShareSheetWindow</name>
    <message>
        <source>Send to Zelt</source>
        <translation>发送到 Zelt</translation>
    </message>
</context>
<context>
    <name>ShareSubmission</name>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>无法读取文件“%1”：%2</translation>
    </message>
</context>
<context>
    <name>ShareTemporaryDirectory</name>
    <message>
        <source>Zelt cannot keep copies in %1: it must be a folder of your own, not a link.</source>
        <translation>Zelt 无法在 %1 中保存副本：它必须是属于您自己的文件夹，而不能是链接。</translation>
    </message>
</context>
<context>
    <name>SharedFileList</name>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>SignInCard</name>
    <message>
        <source>Sign In to Zelt</source>
        <translation>登录 Zelt</translation>
    </message>
    <message>
        <source>Open Zelt and sign in, then share %1 again.</source>
        <translation>请打开 Zelt 并登录，然后重新分享%1。</translation>
    </message>
</context>
<context>
    <name>SudoPasskey</name>
    <message>
        <source>Passkey authentication was canceled.</source>
        <translation>通行密钥验证已取消。</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
    <message>
        <source>Upload Progress</source>
        <translation>上传进度</translation>
    </message>
    <message>
        <source>Uploading %1%</source>
        <translation>正在上传 %1%</translation>
    </message>
</context>
<context>
    <name>ZeltControls</name>
    <message>
        <source>Cannot open Zelt: no D-Bus session bus (%1)</source>
        <translation>无法打开 Zelt：没有 D-Bus 会话总线（%1）</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the Zelt application (%1) is not installed on this session bus</source>
        <translation>无法打开 Zelt：此会话总线上未安装 Zelt 应用程序（%1）</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it could not be started (%1)</source>
        <translation>无法打开 Zelt：启动失败（%1）</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it did not answer (%1)</source>
        <translation>无法打开 Zelt：没有响应（%1）</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the session bus went away (%1)</source>
        <translation>无法打开 Zelt：会话总线已断开（%1）</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it refused the request (%1: %2)</source>
        <translation>无法打开 Zelt：请求被拒绝（%1：%2）</translation>
    </message>
    <message>
        <source>New Thread</source>
        <translation>新建对话</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread.</source>
        <translation>打开 Zelt 并新建对话。</translation>
    </message>
    <message>
        <source>Dictate New Thread</source>
        <translation>口述新对话</translation>
    </message>
    <message>
        <source>Open a new thread in Zelt and start dictation.</source>
        <translation>在 Zelt 中新建对话并开始听写。</translation>
    </message>
    <message>
        <source>Open Tovi</source>
        <translation>打开 Tovi</translation>
    </message>
    <message>
        <source>Open Tovi in Zelt.</source>
        <translation>在 Zelt 中打开 Tovi。</translation>
    </message>
    <message>
        <source>Dictate to Tovi</source>
        <translation>向 Tovi 口述</translation>
    </message>
    <message>
        <source>Open Tovi and start dictation.</source>
        <translation>打开 Tovi 并开始听写。</translation>
    </message>
    <message>
        <source>Call Tovi</source>
        <translation>呼叫 Tovi</translation>
    </message>
    <message>
        <source>Start a voice call with Tovi.</source>
        <translation>与 Tovi 开始语音通话。</translation>
    </message>
    <message>
        <source>usage: zelt-controls run KIND | open | list (KIND is one of %1)</source>
        <translation>用法：zelt-controls run KIND | open | list（KIND 为 %1 之一）</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>未指定命令</translation>
    </message>
    <message>
        <source>run takes exactly one KIND</source>
        <translation>run 只接受一个 KIND</translation>
    </message>
    <message>
        <source>unknown control kind &quot;%1&quot;</source>
        <translation>未知的控制类型“%1”</translation>
    </message>
    <message>
        <source>Zelt is not installed</source>
        <translation>未安装 Zelt</translation>
    </message>
    <message>
        <source>Zelt could not be opened</source>
        <translation>无法打开 Zelt</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>未知命令“%1”</translation>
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
        <translation>用法：zelt-share [ITEM…]
      zelt-share --headless [--to tovi|thread:ID|search:TEXT] [--message TEXT] ITEM…
      zelt-share --headless --list-destinations
      zelt-share --status
ITEM：文件路径、URI（含 data: URI）、--text TEXT、--page JSON 或 -（标准输入）；
--page - 从标准输入读取页面，--uri-list - 从标准输入读取 URI 列表。
不带 --headless 时，将打开分享面板以分享这些项目。
</translation>
    </message>
    <message>
        <source>Base origin: %1 (%2)</source>
        <extracomment>The origin&apos;s source is one of &quot;production&quot;, &quot;development&quot; and &quot;adopted&quot;, untranslated.</extracomment>
        <translation>基础源：%1（%2）</translation>
    </message>
    <message>
        <source>Shared session: %1</source>
        <translation>共享会话：%1</translation>
    </message>
    <message>
        <source>signed in</source>
        <translation>已登录</translation>
    </message>
    <message>
        <source>unknown (the keyring is locked or unreachable)</source>
        <translation>未知（密钥环已锁定或无法访问）</translation>
    </message>
    <message>
        <source>none (open Zelt and sign in)</source>
        <translation>无（请打开 Zelt 并登录）</translation>
    </message>
    <message>
        <source>--to takes tovi, thread:ID or search:TEXT.</source>
        <translation>--to 的值可以是 tovi、thread:ID 或 search:TEXT。</translation>
    </message>
    <message>
        <source>%1: a value is missing.</source>
        <translation>%1：缺少值。</translation>
    </message>
    <message>
        <source>--to, --message and --list-destinations need --headless.</source>
        <translation>--to、--message 和 --list-destinations 需要与 --headless 一起使用。</translation>
    </message>
    <message>
        <source>--list-destinations takes no items.</source>
        <translation>--list-destinations 不接受任何项目。</translation>
    </message>
    <message>
        <source>There is no display for the share sheet; use --headless to share from a terminal.</source>
        <translation>没有可供分享面板使用的图形显示；如需从终端分享，请使用 --headless。</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>发送到 Zelt</translation>
    </message>
</context>
<context>
    <name>zelt-share-browser-host</name>
    <message>
        <source>The share sheet could not be started: %1</source>
        <translation>无法启动分享面板：%1</translation>
    </message>
</context>
</TS>
