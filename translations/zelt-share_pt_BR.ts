<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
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
        <translation>Envie a página, uma seleção, um link ou uma imagem para uma conversa do Zelt ou para Tovi.</translation>
    </message>
    <message>
        <source>Send Page to Zelt</source>
        <extracomment>The toolbar button, and the context-menu entry on a page.</extracomment>
        <translation>Enviar página para o Zelt</translation>
    </message>
    <message>
        <source>Send Selection to Zelt</source>
        <extracomment>The context-menu entry on selected text: the page with the selection.</extracomment>
        <translation>Enviar seleção para o Zelt</translation>
    </message>
    <message>
        <source>Send Link to Zelt</source>
        <extracomment>The context-menu entry on a link.</extracomment>
        <translation>Enviar link para o Zelt</translation>
    </message>
    <message>
        <source>Send Image to Zelt</source>
        <extracomment>The context-menu entry on an image.</extracomment>
        <translation>Enviar imagem para o Zelt</translation>
    </message>
    <message>
        <source>Zelt Share is not set up for this browser. Install it, or run zelt-share-enable-browsers, and try again.</source>
        <extracomment>The toolbar button&apos;s tooltip when the browser cannot start Zelt Share&apos;s program. Keep the command zelt-share-enable-browsers as it is.</extracomment>
        <translation>O Zelt Share não está configurado para este navegador. Instale-o ou execute zelt-share-enable-browsers e tente novamente.</translation>
    </message>
    <message>
        <source>Zelt Share did not answer.</source>
        <extracomment>The toolbar button&apos;s tooltip when Zelt Share&apos;s program ended without an answer.</extracomment>
        <translation>O Zelt Share não respondeu.</translation>
    </message>
    <message>
        <source>The image could not be read from the page.</source>
        <extracomment>The toolbar button&apos;s tooltip when an image without a web address could not be read.</extracomment>
        <translation>Não foi possível ler a imagem da página.</translation>
    </message>
</context>
<context>
    <name>BrowserShareRequest</name>
    <message>
        <source>The message from the browser is not valid JSON: %1.</source>
        <translation>A mensagem do navegador não é um JSON válido: %1.</translation>
    </message>
    <message>
        <source>The message from the browser is not a JSON object.</source>
        <translation>A mensagem do navegador não é um objeto JSON.</translation>
    </message>
    <message>
        <source>The message from the browser has no kind.</source>
        <translation>A mensagem do navegador não informa o tipo.</translation>
    </message>
    <message>
        <source>The browser asked for an unknown kind of share: %1.</source>
        <translation>O navegador pediu um tipo de compartilhamento desconhecido: %1.</translation>
    </message>
    <message>
        <source>The message from the browser has an unknown field: %1.</source>
        <translation>A mensagem do navegador tem um campo desconhecido: %1.</translation>
    </message>
    <message>
        <source>The field %1 of the message from the browser is not a string.</source>
        <translation>O campo %1 da mensagem do navegador não é uma string.</translation>
    </message>
    <message>
        <source>Only web pages (http or https) can be sent to Zelt.</source>
        <translation>Somente páginas web (http ou https) podem ser enviadas para o Zelt.</translation>
    </message>
    <message>
        <source>Only web links (http or https) can be sent to Zelt.</source>
        <translation>Somente links da web (http ou https) podem ser enviados para o Zelt.</translation>
    </message>
    <message>
        <source>The image from the browser has no image type.</source>
        <translation>A imagem do navegador não informa o tipo de imagem.</translation>
    </message>
    <message>
        <source>The image from the browser is not valid base64 data.</source>
        <translation>A imagem do navegador não contém dados base64 válidos.</translation>
    </message>
    <message>
        <source>The image from the browser is larger than 32 MiB.</source>
        <translation>A imagem do navegador é maior que 32 MiB.</translation>
    </message>
</context>
<context>
    <name>ContentType</name>
    <message>
        <source>Image</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Áudio</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arquivo compactado</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Página web</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Enviar para o Zelt</translation>
    </message>
    <message>
        <source>Share sheet</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Janela de compartilhamento</translation>
    </message>
    <message>
        <source>Send files and links to a Zelt thread or to Tovi</source>
        <translation>Envie arquivos e links para uma conversa do Zelt ou para Tovi</translation>
    </message>
    <message>
        <source>Zelt;Tovi;share;send;upload;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;compartilhar;enviar;upload;carregar;compartilhamento;</translation>
    </message>
    <message>
        <source>Send the selected files to a Zelt thread or to Tovi</source>
        <translation>Envie os arquivos selecionados para uma conversa do Zelt ou para Tovi</translation>
    </message>
    <message>
        <source>Zelt</source>
        <extracomment>The product&apos;s name, as an entry of Thunar&apos;s &quot;Send To&quot; menu. Keep it as it is.</extracomment>
        <translation>Zelt</translation>
    </message>
    <message>
        <source>Zelt Controls</source>
        <translation>Controles do Zelt</translation>
    </message>
    <message>
        <source>Zelt shortcuts</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Atalhos do Zelt</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread, on Tovi, with dictation or in a call</source>
        <translation>Abra o Zelt em uma nova conversa, com Tovi, com ditado ou em uma chamada</translation>
    </message>
    <message>
        <source>Zelt;Tovi;thread;dictation;call;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;conversa;thread;ditado;ditar;chamada;ligação;voz;</translation>
    </message>
</context>
<context>
    <name>DestinationRow</name>
    <message>
        <source>To %1</source>
        <extracomment>The destination row as a screen reader names it; %1 is Tovi or a thread&apos;s title.</extracomment>
        <translation>Para %1</translation>
    </message>
    <message>
        <source>Chooses where to send %1</source>
        <extracomment>%1 is &quot;this file&quot;, &quot;this image&quot;, &quot;these files&quot; or &quot;this&quot;.</extracomment>
        <translation>Escolhe para onde enviar %1</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message>
        <source>Loading destinations</source>
        <translation>Carregando destinos</translation>
    </message>
</context>
<context>
    <name>ExtensionContext</name>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 contém mais de %2: salve o conteúdo como arquivo e compartilhe o arquivo.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>Não é um URI data: válido: %1</translation>
    </message>
    <message>
        <source>Not a valid link: %1</source>
        <translation>Não é um link válido: %1</translation>
    </message>
    <message>
        <source>--page needs a JSON object with url, title and selection.</source>
        <translation>--page precisa de um objeto JSON com url, title e selection.</translation>
    </message>
    <message>
        <source>The standard input could not be read.</source>
        <translation>Não foi possível ler a entrada padrão.</translation>
    </message>
    <message>
        <source>The standard input holds more than %1.</source>
        <translation>A entrada padrão contém mais de %1.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input holds no links.</source>
        <translation>Nada foi compartilhado: a entrada padrão não contém links.</translation>
    </message>
    <message>
        <source>The standard input can be shared once only.</source>
        <translation>A entrada padrão só pode ser compartilhada uma vez.</translation>
    </message>
    <message>
        <source>There is no standard input to share.</source>
        <translation>Não há entrada padrão para compartilhar.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input is empty.</source>
        <translation>Nada foi compartilhado: a entrada padrão está vazia.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share the standard input.</source>
        <translation>Não há espaço livre em disco suficiente para compartilhar a entrada padrão.</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>Opção desconhecida: %1</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 precisa de um valor.</translation>
    </message>
    <message>
        <source>--uri-list takes - and reads the links from the standard input.</source>
        <translation>--uri-list aceita apenas - e lê os links da entrada padrão.</translation>
    </message>
</context>
<context>
    <name>HeadlessShare</name>
    <message>
        <source>Uploading %1%</source>
        <translation>Enviando %1%</translation>
    </message>
    <message>
        <source>Tovi</source>
        <translation>Tovi</translation>
    </message>
    <message>
        <source>The list of destinations could not be written.</source>
        <translation>Não foi possível gravar a lista de destinos.</translation>
    </message>
    <message>
        <source>No recent thread has the ID “%1”.</source>
        <translation>Nenhuma conversa recente tem o ID “%1”.</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Nenhuma conversa corresponde a “%1”</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>Tovi cannot receive shares right now.</source>
        <translation>Tovi não pode receber compartilhamentos no momento.</translation>
    </message>
    <message>
        <source>There is nothing to send.</source>
        <translation>Não há nada para enviar.</translation>
    </message>
</context>
<context>
    <name>IntakeText</name>
    <message>
        <source>Choose a file to share.</source>
        <translation>Escolha um arquivo para compartilhar.</translation>
    </message>
    <message>
        <source>Share up to 10 files at a time.</source>
        <translation>Compartilhe até 10 arquivos por vez.</translation>
    </message>
    <message>
        <source>Folders cannot be shared with Zelt. Share the files inside instead.</source>
        <translation>Pastas não podem ser compartilhadas com o Zelt. Compartilhe os arquivos contidos nelas.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 está vazio.</translation>
    </message>
    <message>
        <source>This item cannot be shared with Zelt.</source>
        <translation>Este item não pode ser compartilhado com o Zelt.</translation>
    </message>
    <message>
        <source>A shared file could not be loaded.</source>
        <translation>Não foi possível carregar um arquivo compartilhado.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share %1.</source>
        <translation>Não há espaço livre em disco suficiente para compartilhar %1.</translation>
    </message>
    <message>
        <source>%1 changed while it was copied. Share it again.</source>
        <translation>%1 foi alterado durante a cópia. Compartilhe-o novamente.</translation>
    </message>
</context>
<context>
    <name>MessageField</name>
    <message>
        <source>Add a message</source>
        <translation>Adicionar uma mensagem</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensagem</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Enviar para o Zelt</translation>
    </message>
    <message>
        <source>Share files and links with a Zelt thread or with Tovi</source>
        <translation>Compartilhe arquivos e links com uma conversa do Zelt ou com Tovi</translation>
    </message>
    <message>
        <source>Send files, images, movies, text and links from any application to Zelt: pick Tovi, a recent thread or a thread found by search, add a message, and send.</source>
        <translation>Envie arquivos, imagens, vídeos, textos e links de qualquer aplicativo para o Zelt: escolha Tovi, uma conversa recente ou uma conversa encontrada pela pesquisa, adicione uma mensagem e envie.</translation>
    </message>
    <message>
        <source>The share sheet is offered in the file manager&apos;s context menu and in &quot;Open With&quot;, and uses the session of the Zelt application that is signed in on this computer.</source>
        <extracomment>&quot;Open With&quot; is the file manager&apos;s menu of that name: use its name in your language.</extracomment>
        <translation>A janela de compartilhamento é oferecida no menu de contexto do gerenciador de arquivos e em “Abrir com”, e usa a sessão do aplicativo Zelt conectado neste computador.</translation>
    </message>
</context>
<context>
    <name>NativeMessageChannel</name>
    <message>
        <source>The message from the browser was cut short.</source>
        <translation>A mensagem do navegador chegou incompleta.</translation>
    </message>
    <message>
        <source>The message from the browser is too large: %1 bytes, at most %2.</source>
        <translation>A mensagem do navegador é grande demais: %1 bytes, de no máximo %2.</translation>
    </message>
</context>
<context>
    <name>PasskeyOverlay</name>
    <message>
        <source>Use your security key</source>
        <translation>Use sua chave de segurança</translation>
    </message>
    <message>
        <source>Enter the PIN of your security key.</source>
        <translation>Digite o PIN da sua chave de segurança.</translation>
    </message>
    <message>
        <source>Touch your security key to continue.</source>
        <translation>Toque na sua chave de segurança para continuar.</translation>
    </message>
    <message>
        <source>Insert your security key.</source>
        <translation>Insira sua chave de segurança.</translation>
    </message>
    <message>
        <source>Is your passkey on your phone or in a password manager? Open Zelt instead, and share again once you have authenticated there.</source>
        <translation>Sua chave de acesso está no celular ou em um gerenciador de senhas? Em vez disso, abra o Zelt e compartilhe novamente depois de se autenticar nele.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>PIN incorreto.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Open Zelt Instead</source>
        <translation>Abrir o Zelt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message numerus="yes">
        <source>Wrong PIN. %n attempt(s) left.</source>
        <translation>
            <numerusform>PIN incorreto. Resta %n tentativa.</numerusform>
            <numerusform>PIN incorreto. Restam %n tentativas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasskeyStepUp</name>
    <message>
        <source>Open Zelt to authenticate with your passkey, then share again.</source>
        <translation>Abra o Zelt para se autenticar com sua chave de acesso e depois compartilhe novamente.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>O Zelt não conseguiu mostrar a solicitação da chave de acesso.</translation>
    </message>
</context>
<context>
    <name>PurposeHelper</name>
    <message>
        <source>The Share menu ended the request before sending all of it.</source>
        <translation>O menu Compartilhar encerrou a solicitação antes de enviá-la por completo.</translation>
    </message>
    <message>
        <source>The Share menu sent a request that Zelt cannot read.</source>
        <translation>O menu Compartilhar enviou uma solicitação que o Zelt não consegue ler.</translation>
    </message>
    <message>
        <source>The Share menu&apos;s request is too large for Zelt.</source>
        <translation>A solicitação do menu Compartilhar é grande demais para o Zelt.</translation>
    </message>
    <message>
        <source>Zelt cannot take this kind of share: %1</source>
        <translation>O Zelt não aceita este tipo de compartilhamento: %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 contém mais de %2: salve o conteúdo como arquivo e compartilhe o arquivo.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>Não é um URI data: válido: %1</translation>
    </message>
    <message>
        <source>Choose a file to share.</source>
        <translation>Escolha um arquivo para compartilhar.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: it is neither a file nor a link.</source>
        <translation>O Zelt não pode compartilhar %1: não é um arquivo nem um link.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: no file has that name.</source>
        <translation>O Zelt não pode compartilhar %1: não há nenhum arquivo com esse nome.</translation>
    </message>
    <message>
        <source>Zelt can share files on this computer and web links, not %1.</source>
        <translation>O Zelt pode compartilhar arquivos deste computador e links da web, mas não %1.</translation>
    </message>
    <message>
        <source>The page&apos;s title is too long to share.</source>
        <translation>O título da página é longo demais para ser compartilhado.</translation>
    </message>
    <message>
        <source>The shared data is more than Zelt takes at once. Share fewer items, or save them as files and share the files.</source>
        <translation>Os dados compartilhados excedem o que o Zelt aceita de uma vez. Compartilhe menos itens ou salve-os como arquivos e compartilhe os arquivos.</translation>
    </message>
    <message>
        <source>KDE&apos;s Share menu starts this program with --server SOCKET; run zelt-share to share from a terminal.</source>
        <translation>O menu Compartilhar do KDE inicia este programa com --server SOCKET; execute zelt-share para compartilhar a partir de um terminal.</translation>
    </message>
    <message>
        <source>The Share menu cannot be reached: %1</source>
        <translation>Não foi possível acessar o menu Compartilhar: %1</translation>
    </message>
    <message>
        <source>Zelt could not be started: %1</source>
        <translation>Não foi possível iniciar o Zelt: %1</translation>
    </message>
    <message>
        <source>The Share menu closed the connection before the answer.</source>
        <translation>O menu Compartilhar fechou a conexão antes da resposta.</translation>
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
        <translation>Envie arquivos, imagens e links para uma conversa do Zelt ou para Tovi</translation>
    </message>
    <message>
        <source>Send to Zelt…</source>
        <extracomment>The entry of the Share menu; the ellipsis says that a window opens.</extracomment>
        <translation>Enviar para o Zelt…</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Conexão encerrada</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Operação cancelada</translation>
    </message>
</context>
<context>
    <name>SecurityKeyPasskeyPrompt</name>
    <message>
        <source>The security key&apos;s PIN is blocked.</source>
        <translation>O PIN da chave de segurança está bloqueado.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>O Zelt não conseguiu mostrar a solicitação da chave de acesso.</translation>
    </message>
    <message>
        <source>The passkey is to be used through Zelt instead.</source>
        <translation>Em vez disso, a chave de acesso deve ser usada pelo Zelt.</translation>
    </message>
    <message>
        <source>The security key could not be opened.</source>
        <translation>Não foi possível abrir a chave de segurança.</translation>
    </message>
    <message>
        <source>This security key has no PIN to verify you with.</source>
        <translation>Esta chave de segurança não tem um PIN para verificar sua identidade.</translation>
    </message>
    <message>
        <source>This security key is not registered with Zelt.</source>
        <translation>Esta chave de segurança não está registrada no Zelt.</translation>
    </message>
    <message>
        <source>The security key refused too many PINs. Remove it and insert it again.</source>
        <translation>A chave de segurança recusou PINs demais. Remova-a e insira-a novamente.</translation>
    </message>
    <message>
        <source>The security key failed: %1</source>
        <translation>A chave de segurança falhou: %1</translation>
    </message>
    <message>
        <source>The security key refused the PIN.</source>
        <translation>A chave de segurança recusou o PIN.</translation>
    </message>
</context>
<context>
    <name>ServiceText</name>
    <message>
        <source>Open Zelt and sign in first.</source>
        <translation>Primeiro, abra o Zelt e entre na sua conta.</translation>
    </message>
    <message>
        <source>The keyring is locked or unreachable. Unlock it, then share again.</source>
        <translation>O chaveiro está bloqueado ou inacessível. Desbloqueie-o e compartilhe novamente.</translation>
    </message>
    <message>
        <source>Zelt did not return a valid response.</source>
        <translation>O Zelt não retornou uma resposta válida.</translation>
    </message>
    <message>
        <source>Zelt could not receive the share.</source>
        <translation>O Zelt não conseguiu receber o compartilhamento.</translation>
    </message>
    <message>
        <source>Zelt could not be reached.</source>
        <translation>Não foi possível conectar ao Zelt.</translation>
    </message>
    <message>
        <source>The file upload did not return a valid response.</source>
        <translation>O envio do arquivo não retornou uma resposta válida.</translation>
    </message>
    <message>
        <source>Authenticate with your passkey to send this.</source>
        <translation>Autentique-se com sua chave de acesso para enviar isto.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>A solicitação excedeu o tempo limite.</translation>
    </message>
    <message>
        <source>The proxy needs a user name and password: give them in the proxy address (http://user:password@proxy:port), or check the ones given.</source>
        <translation>O proxy exige nome de usuário e senha: informe-os no endereço do proxy (http://usuário:senha@proxy:porta) ou verifique os que foram informados.</translation>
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
        <translation>esta imagem</translation>
    </message>
    <message>
        <source>this</source>
        <extracomment>What was shared when it is not known yet. Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>isto</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>este arquivo</translation>
    </message>
    <message>
        <source>these files</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>estes arquivos</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Enviar para o Zelt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Carregando</translation>
    </message>
    <message>
        <source>Drop to add to the share</source>
        <translation>Solte para adicionar ao compartilhamento</translation>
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
        <translation>Enviar para</translation>
    </message>
    <message>
        <source>‹ Back</source>
        <translation>‹ Voltar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Search Threads</source>
        <translation>Pesquisar conversas</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Pesquisando</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>Destinos</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Resultados da pesquisa</translation>
    </message>
    <message>
        <source>Finds the right thread or starts one</source>
        <translation>Encontra a conversa certa ou inicia uma</translation>
    </message>
    <message>
        <source>Recent Threads</source>
        <translation>Conversas recentes</translation>
    </message>
    <message>
        <source>Loading recent threads</source>
        <translation>Carregando conversas recentes</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Nenhuma conversa corresponde a “%1”</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Atualizada %1</translation>
    </message>
</context>
<context>
    <name>ShareSheetWindow</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Enviar para o Zelt</translation>
    </message>
</context>
<context>
    <name>ShareSubmission</name>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>Não foi possível ler o arquivo “%1”: %2</translation>
    </message>
</context>
<context>
    <name>ShareTemporaryDirectory</name>
    <message>
        <source>Zelt cannot keep copies in %1: it must be a folder of your own, not a link.</source>
        <translation>O Zelt não pode guardar cópias em %1: precisa ser uma pasta sua, não um link.</translation>
    </message>
</context>
<context>
    <name>SharedFileList</name>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
</context>
<context>
    <name>SignInCard</name>
    <message>
        <source>Sign In to Zelt</source>
        <translation>Entrar no Zelt</translation>
    </message>
    <message>
        <source>Open Zelt and sign in, then share %1 again.</source>
        <translation>Abra o Zelt e entre na sua conta, depois compartilhe %1 novamente.</translation>
    </message>
</context>
<context>
    <name>SudoPasskey</name>
    <message>
        <source>Passkey authentication was canceled.</source>
        <translation>A autenticação com chave de acesso foi cancelada.</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
    <message>
        <source>Upload Progress</source>
        <translation>Progresso do envio</translation>
    </message>
    <message>
        <source>Uploading %1%</source>
        <translation>Enviando %1%</translation>
    </message>
</context>
<context>
    <name>ZeltControls</name>
    <message>
        <source>Cannot open Zelt: no D-Bus session bus (%1)</source>
        <translation>Não é possível abrir o Zelt: não há barramento de sessão D-Bus (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the Zelt application (%1) is not installed on this session bus</source>
        <translation>Não é possível abrir o Zelt: o aplicativo Zelt (%1) não está instalado neste barramento de sessão</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it could not be started (%1)</source>
        <translation>Não é possível abrir o Zelt: não foi possível iniciá-lo (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it did not answer (%1)</source>
        <translation>Não é possível abrir o Zelt: ele não respondeu (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the session bus went away (%1)</source>
        <translation>Não é possível abrir o Zelt: o barramento de sessão ficou indisponível (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it refused the request (%1: %2)</source>
        <translation>Não é possível abrir o Zelt: ele recusou a solicitação (%1: %2)</translation>
    </message>
    <message>
        <source>New Thread</source>
        <translation>Nova conversa</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread.</source>
        <translation>Abra o Zelt em uma nova conversa.</translation>
    </message>
    <message>
        <source>Dictate New Thread</source>
        <translation>Ditar nova conversa</translation>
    </message>
    <message>
        <source>Open a new thread in Zelt and start dictation.</source>
        <translation>Abra uma nova conversa no Zelt e inicie o ditado.</translation>
    </message>
    <message>
        <source>Open Tovi</source>
        <translation>Abrir Tovi</translation>
    </message>
    <message>
        <source>Open Tovi in Zelt.</source>
        <translation>Abra Tovi no Zelt.</translation>
    </message>
    <message>
        <source>Dictate to Tovi</source>
        <translation>Ditar para Tovi</translation>
    </message>
    <message>
        <source>Open Tovi and start dictation.</source>
        <translation>Abra Tovi e inicie o ditado.</translation>
    </message>
    <message>
        <source>Call Tovi</source>
        <translation>Ligar para Tovi</translation>
    </message>
    <message>
        <source>Start a voice call with Tovi.</source>
        <translation>Inicie uma chamada de voz com Tovi.</translation>
    </message>
    <message>
        <source>usage: zelt-controls run KIND | open | list (KIND is one of %1)</source>
        <translation>uso: zelt-controls run KIND | open | list (KIND é um destes: %1)</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>nenhum comando informado</translation>
    </message>
    <message>
        <source>run takes exactly one KIND</source>
        <translation>run aceita exatamente um KIND</translation>
    </message>
    <message>
        <source>unknown control kind &quot;%1&quot;</source>
        <translation>tipo de controle desconhecido &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Zelt is not installed</source>
        <translation>O Zelt não está instalado</translation>
    </message>
    <message>
        <source>Zelt could not be opened</source>
        <translation>Não foi possível abrir o Zelt</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando desconhecido &quot;%1&quot;</translation>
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
        <translation>Uso: zelt-share [ITEM…]
     zelt-share --headless [--to tovi|thread:ID|search:TEXT] [--message TEXT]
                ITEM…
     zelt-share --headless --list-destinations
     zelt-share --status
ITEM: caminho de arquivo ou URI (também URIs data:), --text TEXT, --page JSON
ou - (entrada padrão); --page - lê a página da entrada padrão, --uri-list - uma
lista de URIs.
Sem --headless, a janela de compartilhamento se abre com os itens.
</translation>
    </message>
    <message>
        <source>Base origin: %1 (%2)</source>
        <extracomment>The origin&apos;s source is one of &quot;production&quot;, &quot;development&quot; and &quot;adopted&quot;, untranslated.</extracomment>
        <translation>Origem base: %1 (%2)</translation>
    </message>
    <message>
        <source>Shared session: %1</source>
        <translation>Sessão compartilhada: %1</translation>
    </message>
    <message>
        <source>signed in</source>
        <translation>conectada</translation>
    </message>
    <message>
        <source>unknown (the keyring is locked or unreachable)</source>
        <translation>desconhecida (o chaveiro está bloqueado ou inacessível)</translation>
    </message>
    <message>
        <source>none (open Zelt and sign in)</source>
        <translation>nenhuma (abra o Zelt e entre na sua conta)</translation>
    </message>
    <message>
        <source>--to takes tovi, thread:ID or search:TEXT.</source>
        <translation>--to aceita tovi, thread:ID ou search:TEXT.</translation>
    </message>
    <message>
        <source>%1: a value is missing.</source>
        <translation>%1: falta um valor.</translation>
    </message>
    <message>
        <source>--to, --message and --list-destinations need --headless.</source>
        <translation>--to, --message e --list-destinations exigem --headless.</translation>
    </message>
    <message>
        <source>--list-destinations takes no items.</source>
        <translation>--list-destinations não aceita itens.</translation>
    </message>
    <message>
        <source>There is no display for the share sheet; use --headless to share from a terminal.</source>
        <translation>Não há tela disponível para a janela de compartilhamento; use --headless para compartilhar a partir de um terminal.</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Enviar para o Zelt</translation>
    </message>
</context>
<context>
    <name>zelt-share-browser-host</name>
    <message>
        <source>The share sheet could not be started: %1</source>
        <translation>Não foi possível iniciar a janela de compartilhamento: %1</translation>
    </message>
</context>
</TS>
