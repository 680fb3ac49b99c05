<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
        <translation>Envíe la página, una selección, un enlace o una imagen a un hilo de Zelt o a Tovi.</translation>
    </message>
    <message>
        <source>Send Page to Zelt</source>
        <extracomment>The toolbar button, and the context-menu entry on a page.</extracomment>
        <translation>Enviar página a Zelt</translation>
    </message>
    <message>
        <source>Send Selection to Zelt</source>
        <extracomment>The context-menu entry on selected text: the page with the selection.</extracomment>
        <translation>Enviar selección a Zelt</translation>
    </message>
    <message>
        <source>Send Link to Zelt</source>
        <extracomment>The context-menu entry on a link.</extracomment>
        <translation>Enviar enlace a Zelt</translation>
    </message>
    <message>
        <source>Send Image to Zelt</source>
        <extracomment>The context-menu entry on an image.</extracomment>
        <translation>Enviar imagen a Zelt</translation>
    </message>
    <message>
        <source>Zelt Share is not set up for this browser. Install it, or run zelt-share-enable-browsers, and try again.</source>
        <extracomment>The toolbar button&apos;s tooltip when the browser cannot start Zelt Share&apos;s program. Keep the command zelt-share-enable-browsers as it is.</extracomment>
        <translation>Zelt Share no está configurado para este navegador. Instálelo o ejecute zelt-share-enable-browsers y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Zelt Share did not answer.</source>
        <extracomment>The toolbar button&apos;s tooltip when Zelt Share&apos;s program ended without an answer.</extracomment>
        <translation>Zelt Share no respondió.</translation>
    </message>
    <message>
        <source>The image could not be read from the page.</source>
        <extracomment>The toolbar button&apos;s tooltip when an image without a web address could not be read.</extracomment>
        <translation>No se pudo leer la imagen de la página.</translation>
    </message>
</context>
<context>
    <name>BrowserShareRequest</name>
    <message>
        <source>The message from the browser is not valid JSON: %1.</source>
        <translation>El mensaje del navegador no es JSON válido: %1.</translation>
    </message>
    <message>
        <source>The message from the browser is not a JSON object.</source>
        <translation>El mensaje del navegador no es un objeto JSON.</translation>
    </message>
    <message>
        <source>The message from the browser has no kind.</source>
        <translation>El mensaje del navegador no indica ningún tipo.</translation>
    </message>
    <message>
        <source>The browser asked for an unknown kind of share: %1.</source>
        <translation>El navegador solicitó compartir un tipo de contenido desconocido: %1.</translation>
    </message>
    <message>
        <source>The message from the browser has an unknown field: %1.</source>
        <translation>El mensaje del navegador tiene un campo desconocido: %1.</translation>
    </message>
    <message>
        <source>The field %1 of the message from the browser is not a string.</source>
        <translation>El campo %1 del mensaje del navegador no es una cadena de texto.</translation>
    </message>
    <message>
        <source>Only web pages (http or https) can be sent to Zelt.</source>
        <translation>Solo se pueden enviar a Zelt páginas web (http o https).</translation>
    </message>
    <message>
        <source>Only web links (http or https) can be sent to Zelt.</source>
        <translation>Solo se pueden enviar a Zelt enlaces web (http o https).</translation>
    </message>
    <message>
        <source>The image from the browser has no image type.</source>
        <translation>La imagen del navegador no indica ningún tipo de imagen.</translation>
    </message>
    <message>
        <source>The image from the browser is not valid base64 data.</source>
        <translation>La imagen del navegador no contiene datos base64 válidos.</translation>
    </message>
    <message>
        <source>The image from the browser is larger than 32 MiB.</source>
        <translation>La imagen del navegador ocupa más de 32&#xa0;MiB.</translation>
    </message>
</context>
<context>
    <name>ContentType</name>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivo comprimido</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Enlace</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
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
        <translation>Enviar a Zelt</translation>
    </message>
    <message>
        <source>Share sheet</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Panel para compartir</translation>
    </message>
    <message>
        <source>Send files and links to a Zelt thread or to Tovi</source>
        <translation>Enviar archivos y enlaces a un hilo de Zelt o a Tovi</translation>
    </message>
    <message>
        <source>Zelt;Tovi;share;send;upload;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;compartir;enviar;subir;cargar;archivos;enlaces;</translation>
    </message>
    <message>
        <source>Send the selected files to a Zelt thread or to Tovi</source>
        <translation>Enviar los archivos seleccionados a un hilo de Zelt o a Tovi</translation>
    </message>
    <message>
        <source>Zelt</source>
        <extracomment>The product&apos;s name, as an entry of Thunar&apos;s &quot;Send To&quot; menu. Keep it as it is.</extracomment>
        <translation>Zelt</translation>
    </message>
    <message>
        <source>Zelt Controls</source>
        <translation>Controles de Zelt</translation>
    </message>
    <message>
        <source>Zelt shortcuts</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Atajos de Zelt</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread, on Tovi, with dictation or in a call</source>
        <translation>Abrir Zelt en un hilo nuevo, en Tovi, con dictado o en una llamada</translation>
    </message>
    <message>
        <source>Zelt;Tovi;thread;dictation;call;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;hilo;conversación;dictado;dictar;llamada;voz;</translation>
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
        <translation>Elige dónde enviar %1</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message>
        <source>Loading destinations</source>
        <translation>Cargando destinos</translation>
    </message>
</context>
<context>
    <name>ExtensionContext</name>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 ocupa más de %2: guárdelo como archivo y comparta el archivo.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>URI data: no válido: %1</translation>
    </message>
    <message>
        <source>Not a valid link: %1</source>
        <translation>Enlace no válido: %1</translation>
    </message>
    <message>
        <source>--page needs a JSON object with url, title and selection.</source>
        <translation>--page necesita un objeto JSON con url, title y selection.</translation>
    </message>
    <message>
        <source>The standard input could not be read.</source>
        <translation>No se pudo leer la entrada estándar.</translation>
    </message>
    <message>
        <source>The standard input holds more than %1.</source>
        <translation>La entrada estándar ocupa más de %1.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input holds no links.</source>
        <translation>No se compartió nada: la entrada estándar no contiene enlaces.</translation>
    </message>
    <message>
        <source>The standard input can be shared once only.</source>
        <translation>La entrada estándar solo se puede compartir una vez.</translation>
    </message>
    <message>
        <source>There is no standard input to share.</source>
        <translation>No hay ninguna entrada estándar que compartir.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input is empty.</source>
        <translation>No se compartió nada: la entrada estándar está vacía.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share the standard input.</source>
        <translation>No hay suficiente espacio libre en el disco para compartir la entrada estándar.</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>Opción desconocida: %1</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 necesita un valor.</translation>
    </message>
    <message>
        <source>--uri-list takes - and reads the links from the standard input.</source>
        <translation>--uri-list solo admite - y lee los enlaces de la entrada estándar.</translation>
    </message>
</context>
<context>
    <name>HeadlessShare</name>
    <message>
        <source>Uploading %1%</source>
        <translation>Subiendo: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Tovi</source>
        <translation>Tovi</translation>
    </message>
    <message>
        <source>The list of destinations could not be written.</source>
        <translation>No se pudo escribir la lista de destinos.</translation>
    </message>
    <message>
        <source>No recent thread has the ID “%1”.</source>
        <translation>Ningún hilo reciente tiene el ID «%1».</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Ningún hilo coincide con «%1»</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>Tovi cannot receive shares right now.</source>
        <translation>Tovi no puede recibir envíos en este momento.</translation>
    </message>
    <message>
        <source>There is nothing to send.</source>
        <translation>No hay nada que enviar.</translation>
    </message>
</context>
<context>
    <name>IntakeText</name>
    <message>
        <source>Choose a file to share.</source>
        <translation>Elija un archivo para compartir.</translation>
    </message>
    <message>
        <source>Share up to 10 files at a time.</source>
        <translation>Puede compartir hasta 10 archivos a la vez.</translation>
    </message>
    <message>
        <source>Folders cannot be shared with Zelt. Share the files inside instead.</source>
        <translation>Las carpetas no se pueden compartir con Zelt. Comparta en su lugar los archivos que contienen.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 está vacío.</translation>
    </message>
    <message>
        <source>This item cannot be shared with Zelt.</source>
        <translation>Este elemento no se puede compartir con Zelt.</translation>
    </message>
    <message>
        <source>A shared file could not be loaded.</source>
        <translation>No se pudo cargar un archivo compartido.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share %1.</source>
        <translation>No hay suficiente espacio libre en el disco para compartir %1.</translation>
    </message>
    <message>
        <source>%1 changed while it was copied. Share it again.</source>
        <translation>%1 cambió mientras se copiaba. Vuelva a compartirlo.</translation>
    </message>
</context>
<context>
    <name>MessageField</name>
    <message>
        <source>Add a message</source>
        <translation>Añadir un mensaje</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Enviar a Zelt</translation>
    </message>
    <message>
        <source>Share files and links with a Zelt thread or with Tovi</source>
        <translation>Compartir archivos y enlaces con un hilo de Zelt o con Tovi</translation>
    </message>
    <message>
        <source>Send files, images, movies, text and links from any application to Zelt: pick Tovi, a recent thread or a thread found by search, add a message, and send.</source>
        <translation>Envíe archivos, imágenes, vídeos, texto y enlaces a Zelt desde cualquier aplicación: elija Tovi, un hilo reciente o un hilo encontrado mediante la búsqueda, añada un mensaje y envíelo.</translation>
    </message>
    <message>
        <source>The share sheet is offered in the file manager&apos;s context menu and in &quot;Open With&quot;, and uses the session of the Zelt application that is signed in on this computer.</source>
        <extracomment>&quot;Open With&quot; is the file manager&apos;s menu of that name: use its name in your language.</extracomment>
        <translation>El panel para compartir aparece en el menú contextual del gestor de archivos y en «Abrir con», y utiliza la sesión que la aplicación Zelt tiene iniciada en este equipo.</translation>
    </message>
</context>
<context>
    <name>NativeMessageChannel</name>
    <message>
        <source>The message from the browser was cut short.</source>
        <translation>El mensaje del navegador llegó incompleto.</translation>
    </message>
    <message>
        <source>The message from the browser is too large: %1 bytes, at most %2.</source>
        <translation>El mensaje del navegador es demasiado grande: %1 bytes; el máximo es %2.</translation>
    </message>
</context>
<context>
    <name>PasskeyOverlay</name>
    <message>
        <source>Use your security key</source>
        <translation>Use su llave de seguridad</translation>
    </message>
    <message>
        <source>Enter the PIN of your security key.</source>
        <translation>Introduzca el PIN de su llave de seguridad.</translation>
    </message>
    <message>
        <source>Touch your security key to continue.</source>
        <translation>Toque su llave de seguridad para continuar.</translation>
    </message>
    <message>
        <source>Insert your security key.</source>
        <translation>Inserte su llave de seguridad.</translation>
    </message>
    <message>
        <source>Is your passkey on your phone or in a password manager? Open Zelt instead, and share again once you have authenticated there.</source>
        <translation>¿Su llave de acceso está en su teléfono o en un gestor de contraseñas? Abra Zelt en su lugar y vuelva a compartir cuando se haya autenticado allí.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>PIN incorrecto.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Open Zelt Instead</source>
        <translation>Abrir Zelt</translation>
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
            <numerusform>PIN incorrecto. Queda %n intento.</numerusform>
            <numerusform>PIN incorrecto. Quedan %n intentos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasskeyStepUp</name>
    <message>
        <source>Open Zelt to authenticate with your passkey, then share again.</source>
        <translation>Abra Zelt para autenticarse con su llave de acceso y vuelva a compartir.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt no pudo mostrar la solicitud de la llave de acceso.</translation>
    </message>
</context>
<context>
    <name>PurposeHelper</name>
    <message>
        <source>The Share menu ended the request before sending all of it.</source>
        <translation>El menú Compartir terminó la solicitud antes de enviarla completa.</translation>
    </message>
    <message>
        <source>The Share menu sent a request that Zelt cannot read.</source>
        <translation>El menú Compartir envió una solicitud que Zelt no puede leer.</translation>
    </message>
    <message>
        <source>The Share menu&apos;s request is too large for Zelt.</source>
        <translation>La solicitud del menú Compartir es demasiado grande para Zelt.</translation>
    </message>
    <message>
        <source>Zelt cannot take this kind of share: %1</source>
        <translation>Zelt no admite este tipo de contenido compartido: %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 ocupa más de %2: guárdelo como archivo y comparta el archivo.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>URI data: no válido: %1</translation>
    </message>
    <message>
        <source>Choose a file to share.</source>
        <translation>Elija un archivo para compartir.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: it is neither a file nor a link.</source>
        <translation>Zelt no puede compartir %1: no es ni un archivo ni un enlace.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: no file has that name.</source>
        <translation>Zelt no puede compartir %1: no hay ningún archivo con ese nombre.</translation>
    </message>
    <message>
        <source>Zelt can share files on this computer and web links, not %1.</source>
        <translation>Zelt puede compartir archivos de este equipo y enlaces web, pero no %1.</translation>
    </message>
    <message>
        <source>The page&apos;s title is too long to share.</source>
        <translation>El título de la página es demasiado largo para compartirlo.</translation>
    </message>
    <message>
        <source>The shared data is more than Zelt takes at once. Share fewer items, or save them as files and share the files.</source>
        <translation>Los datos compartidos superan lo que Zelt admite de una vez. Comparta menos elementos, o guárdelos como archivos y comparta los archivos.</translation>
    </message>
    <message>
        <source>KDE&apos;s Share menu starts this program with --server SOCKET; run zelt-share to share from a terminal.</source>
        <translation>El menú Compartir de KDE inicia este programa con --server SOCKET; ejecute zelt-share para compartir desde una terminal.</translation>
    </message>
    <message>
        <source>The Share menu cannot be reached: %1</source>
        <translation>No se puede contactar con el menú Compartir: %1</translation>
    </message>
    <message>
        <source>Zelt could not be started: %1</source>
        <translation>No se pudo iniciar Zelt: %1</translation>
    </message>
    <message>
        <source>The Share menu closed the connection before the answer.</source>
        <translation>El menú Compartir cerró la conexión antes de recibir la respuesta.</translation>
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
        <translation>Enviar archivos, imágenes y enlaces a un hilo de Zelt o a Tovi</translation>
    </message>
    <message>
        <source>Send to Zelt…</source>
        <extracomment>The entry of the Share menu; the ellipsis says that a window opens.</extracomment>
        <translation>Enviar a Zelt…</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Conexión cerrada</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Operación cancelada</translation>
    </message>
</context>
<context>
    <name>SecurityKeyPasskeyPrompt</name>
    <message>
        <source>The security key&apos;s PIN is blocked.</source>
        <translation>El PIN de la llave de seguridad está bloqueado.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt no pudo mostrar la solicitud de la llave de acceso.</translation>
    </message>
    <message>
        <source>The passkey is to be used through Zelt instead.</source>
        <translation>La llave de acceso debe usarse a través de Zelt.</translation>
    </message>
    <message>
        <source>The security key could not be opened.</source>
        <translation>No se pudo abrir la llave de seguridad.</translation>
    </message>
    <message>
        <source>This security key has no PIN to verify you with.</source>
        <translation>Esta llave de seguridad no tiene ningún PIN con el que verificar su identidad.</translation>
    </message>
    <message>
        <source>This security key is not registered with Zelt.</source>
        <translation>Esta llave de seguridad no está registrada en Zelt.</translation>
    </message>
    <message>
        <source>The security key refused too many PINs. Remove it and insert it again.</source>
        <translation>La llave de seguridad rechazó demasiados PIN. Retírela y vuelva a insertarla.</translation>
    </message>
    <message>
        <source>The security key failed: %1</source>
        <translation>Error de la llave de seguridad: %1</translation>
    </message>
    <message>
        <source>The security key refused the PIN.</source>
        <translation>La llave de seguridad rechazó el PIN.</translation>
    </message>
</context>
<context>
    <name>ServiceText</name>
    <message>
        <source>Open Zelt and sign in first.</source>
        <translation>Primero abra Zelt e inicie sesión.</translation>
    </message>
    <message>
        <source>The keyring is locked or unreachable. Unlock it, then share again.</source>
        <translation>El depósito de claves está bloqueado o no es accesible. Desbloquéelo y vuelva a compartir.</translation>
    </message>
    <message>
        <source>Zelt did not return a valid response.</source>
        <translation>Zelt no devolvió una respuesta válida.</translation>
    </message>
    <message>
        <source>Zelt could not receive the share.</source>
        <translation>Zelt no pudo recibir el envío.</translation>
    </message>
    <message>
        <source>Zelt could not be reached.</source>
        <translation>No se pudo contactar con Zelt.</translation>
    </message>
    <message>
        <source>The file upload did not return a valid response.</source>
        <translation>La subida del archivo no devolvió una respuesta válida.</translation>
    </message>
    <message>
        <source>Authenticate with your passkey to send this.</source>
        <translation>Autentíquese con su llave de acceso para enviar esto.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Se agotó el tiempo de espera de la solicitud.</translation>
    </message>
    <message>
        <source>The proxy needs a user name and password: give them in the proxy address (http://user:password@proxy:port), or check the ones given.</source>
        <translation>El proxy necesita un nombre de usuario y una contraseña: indíquelos en la dirección del proxy (http://usuario:contraseña@proxy:port) o compruebe los indicados.</translation>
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
        <translation>esta imagen</translation>
    </message>
    <message>
        <source>this</source>
        <extracomment>What was shared when it is not known yet. Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>esto</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>este archivo</translation>
    </message>
    <message>
        <source>these files</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>estos archivos</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Enviar a Zelt</translation>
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
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Drop to add to the share</source>
        <translation>Suelte para añadir al envío</translation>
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
        <translation>Enviar a</translation>
    </message>
    <message>
        <source>‹ Back</source>
        <translation>‹ Atrás</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Search Threads</source>
        <translation>Buscar hilos</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Buscando</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>Destinos</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Resultados de la búsqueda</translation>
    </message>
    <message>
        <source>Finds the right thread or starts one</source>
        <translation>Encuentra el hilo adecuado o inicia uno</translation>
    </message>
    <message>
        <source>Recent Threads</source>
        <translation>Hilos recientes</translation>
    </message>
    <message>
        <source>Loading recent threads</source>
        <translation>Cargando hilos recientes</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Ningún hilo coincide con «%1»</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Actualizado %1</translation>
    </message>
</context>
<context>
    <name>ShareSheetWindow</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Enviar a Zelt</translation>
    </message>
</context>
<context>
    <name>ShareSubmission</name>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>No se pudo leer el archivo «%1»: %2</translation>
    </message>
</context>
<context>
    <name>ShareTemporaryDirectory</name>
    <message>
        <source>Zelt cannot keep copies in %1: it must be a folder of your own, not a link.</source>
        <translation>Zelt no puede guardar copias en %1: debe ser una carpeta de su propiedad, no un enlace.</translation>
    </message>
</context>
<context>
    <name>SharedFileList</name>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
</context>
<context>
    <name>SignInCard</name>
    <message>
        <source>Sign In to Zelt</source>
        <translation>Iniciar sesión en Zelt</translation>
    </message>
    <message>
        <source>Open Zelt and sign in, then share %1 again.</source>
        <translation>Abra Zelt, inicie sesión y vuelva a compartir %1.</translation>
    </message>
</context>
<context>
    <name>SudoPasskey</name>
    <message>
        <source>Passkey authentication was canceled.</source>
        <translation>Se canceló la autenticación con la llave de acceso.</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
    <message>
        <source>Upload Progress</source>
        <translation>Progreso de la subida</translation>
    </message>
    <message>
        <source>Uploading %1%</source>
        <translation>Subiendo: %1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>ZeltControls</name>
    <message>
        <source>Cannot open Zelt: no D-Bus session bus (%1)</source>
        <translation>No se puede abrir Zelt: no hay ningún bus de sesión D-Bus (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the Zelt application (%1) is not installed on this session bus</source>
        <translation>No se puede abrir Zelt: la aplicación Zelt (%1) no está instalada en este bus de sesión</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it could not be started (%1)</source>
        <translation>No se puede abrir Zelt: no se pudo iniciar (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it did not answer (%1)</source>
        <translation>No se puede abrir Zelt: no respondió (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the session bus went away (%1)</source>
        <translation>No se puede abrir Zelt: el bus de sesión desapareció (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it refused the request (%1: %2)</source>
        <translation>No se puede abrir Zelt: rechazó la solicitud (%1: %2)</translation>
    </message>
    <message>
        <source>New Thread</source>
        <translation>Nuevo hilo</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread.</source>
        <translation>Abrir Zelt en un hilo nuevo.</translation>
    </message>
    <message>
        <source>Dictate New Thread</source>
        <translation>Dictar nuevo hilo</translation>
    </message>
    <message>
        <source>Open a new thread in Zelt and start dictation.</source>
        <translation>Abrir un hilo nuevo en Zelt y empezar a dictar.</translation>
    </message>
    <message>
        <source>Open Tovi</source>
        <translation>Abrir Tovi</translation>
    </message>
    <message>
        <source>Open Tovi in Zelt.</source>
        <translation>Abrir Tovi en Zelt.</translation>
    </message>
    <message>
        <source>Dictate to Tovi</source>
        <translation>Dictar a Tovi</translation>
    </message>
    <message>
        <source>Open Tovi and start dictation.</source>
        <translation>Abrir Tovi y empezar a dictar.</translation>
    </message>
    <message>
        <source>Call Tovi</source>
        <translation>Llamar a Tovi</translation>
    </message>
    <message>
        <source>Start a voice call with Tovi.</source>
        <translation>Iniciar una llamada de voz con Tovi.</translation>
    </message>
    <message>
        <source>usage: zelt-controls run KIND | open | list (KIND is one of %1)</source>
        <translation>uso: zelt-controls run KIND | open | list (KIND es uno de estos: %1)</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no se indicó ninguna orden</translation>
    </message>
    <message>
        <source>run takes exactly one KIND</source>
        <translation>run admite exactamente un KIND</translation>
    </message>
    <message>
        <source>unknown control kind &quot;%1&quot;</source>
        <translation>tipo de control desconocido «%1»</translation>
    </message>
    <message>
        <source>Zelt is not installed</source>
        <translation>Zelt no está instalado</translation>
    </message>
    <message>
        <source>Zelt could not be opened</source>
        <translation>No se pudo abrir Zelt</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>orden desconocida «%1»</translation>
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
     zelt-share --headless [--to tovi|thread:ID|search:TEXT] [--message TEXT] ITEM…
     zelt-share --headless --list-destinations
     zelt-share --status
ITEM: ruta o URI (también URI data:), --text TEXT, --page JSON o - (entrada
estándar); --page - lee de ella la página y --uri-list -, una lista de URI.
Sin --headless, el panel para compartir se abre con los elementos.
</translation>
    </message>
    <message>
        <source>Base origin: %1 (%2)</source>
        <extracomment>The origin&apos;s source is one of &quot;production&quot;, &quot;development&quot; and &quot;adopted&quot;, untranslated.</extracomment>
        <translation>Origen base: %1 (%2)</translation>
    </message>
    <message>
        <source>Shared session: %1</source>
        <translation>Sesión compartida: %1</translation>
    </message>
    <message>
        <source>signed in</source>
        <translation>iniciada</translation>
    </message>
    <message>
        <source>unknown (the keyring is locked or unreachable)</source>
        <translation>desconocida (el depósito de claves está bloqueado o no es accesible)</translation>
    </message>
    <message>
        <source>none (open Zelt and sign in)</source>
        <translation>ninguna (abra Zelt e inicie sesión)</translation>
    </message>
    <message>
        <source>--to takes tovi, thread:ID or search:TEXT.</source>
        <translation>--to admite tovi, thread:ID o search:TEXT.</translation>
    </message>
    <message>
        <source>%1: a value is missing.</source>
        <translation>%1: falta un valor.</translation>
    </message>
    <message>
        <source>--to, --message and --list-destinations need --headless.</source>
        <translation>--to, --message y --list-destinations requieren --headless.</translation>
    </message>
    <message>
        <source>--list-destinations takes no items.</source>
        <translation>--list-destinations no admite elementos.</translation>
    </message>
    <message>
        <source>There is no display for the share sheet; use --headless to share from a terminal.</source>
        <translation>No hay ninguna pantalla donde mostrar el panel para compartir; use --headless para compartir desde una terminal.</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Enviar a Zelt</translation>
    </message>
</context>
<context>
    <name>zelt-share-browser-host</name>
    <message>
        <source>The share sheet could not be started: %1</source>
        <translation>No se pudo iniciar el panel para compartir: %1</translation>
    </message>
</context>
</TS>
