<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
        <translation>Sendet die Seite, eine Auswahl, einen Link oder ein Bild an einen Zelt-Thread oder an Tovi.</translation>
    </message>
    <message>
        <source>Send Page to Zelt</source>
        <extracomment>The toolbar button, and the context-menu entry on a page.</extracomment>
        <translation>Seite an Zelt senden</translation>
    </message>
    <message>
        <source>Send Selection to Zelt</source>
        <extracomment>The context-menu entry on selected text: the page with the selection.</extracomment>
        <translation>Auswahl an Zelt senden</translation>
    </message>
    <message>
        <source>Send Link to Zelt</source>
        <extracomment>The context-menu entry on a link.</extracomment>
        <translation>Link an Zelt senden</translation>
    </message>
    <message>
        <source>Send Image to Zelt</source>
        <extracomment>The context-menu entry on an image.</extracomment>
        <translation>Bild an Zelt senden</translation>
    </message>
    <message>
        <source>Zelt Share is not set up for this browser. Install it, or run zelt-share-enable-browsers, and try again.</source>
        <extracomment>The toolbar button&apos;s tooltip when the browser cannot start Zelt Share&apos;s program. Keep the command zelt-share-enable-browsers as it is.</extracomment>
        <translation>Zelt Share ist für diesen Browser nicht eingerichtet. Installieren Sie es oder führen Sie zelt-share-enable-browsers aus und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Zelt Share did not answer.</source>
        <extracomment>The toolbar button&apos;s tooltip when Zelt Share&apos;s program ended without an answer.</extracomment>
        <translation>Zelt Share hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>The image could not be read from the page.</source>
        <extracomment>The toolbar button&apos;s tooltip when an image without a web address could not be read.</extracomment>
        <translation>Das Bild konnte nicht von der Seite gelesen werden.</translation>
    </message>
</context>
<context>
    <name>BrowserShareRequest</name>
    <message>
        <source>The message from the browser is not valid JSON: %1.</source>
        <translation>Die Nachricht des Browsers ist kein gültiges JSON: %1.</translation>
    </message>
    <message>
        <source>The message from the browser is not a JSON object.</source>
        <translation>Die Nachricht des Browsers ist kein JSON-Objekt.</translation>
    </message>
    <message>
        <source>The message from the browser has no kind.</source>
        <translation>In der Nachricht des Browsers fehlt die Art des Teilens.</translation>
    </message>
    <message>
        <source>The browser asked for an unknown kind of share: %1.</source>
        <translation>Der Browser hat eine unbekannte Art des Teilens angefordert: %1.</translation>
    </message>
    <message>
        <source>The message from the browser has an unknown field: %1.</source>
        <translation>Die Nachricht des Browsers enthält ein unbekanntes Feld: %1.</translation>
    </message>
    <message>
        <source>The field %1 of the message from the browser is not a string.</source>
        <translation>Das Feld %1 in der Nachricht des Browsers ist keine Zeichenkette.</translation>
    </message>
    <message>
        <source>Only web pages (http or https) can be sent to Zelt.</source>
        <translation>Nur Webseiten (http oder https) können an Zelt gesendet werden.</translation>
    </message>
    <message>
        <source>Only web links (http or https) can be sent to Zelt.</source>
        <translation>Nur Weblinks (http oder https) können an Zelt gesendet werden.</translation>
    </message>
    <message>
        <source>The image from the browser has no image type.</source>
        <translation>Für das Bild des Browsers ist kein Bildtyp angegeben.</translation>
    </message>
    <message>
        <source>The image from the browser is not valid base64 data.</source>
        <translation>Das Bild des Browsers besteht nicht aus gültigen base64-Daten.</translation>
    </message>
    <message>
        <source>The image from the browser is larger than 32 MiB.</source>
        <translation>Das Bild des Browsers ist größer als 32 MiB.</translation>
    </message>
</context>
<context>
    <name>ContentType</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Send to Zelt</source>
        <translation>An Zelt senden</translation>
    </message>
    <message>
        <source>Share sheet</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Teilen-Dialog</translation>
    </message>
    <message>
        <source>Send files and links to a Zelt thread or to Tovi</source>
        <translation>Dateien und Links an einen Zelt-Thread oder an Tovi senden</translation>
    </message>
    <message>
        <source>Zelt;Tovi;share;send;upload;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;teilen;senden;hochladen;verschicken;übertragen;Upload;</translation>
    </message>
    <message>
        <source>Send the selected files to a Zelt thread or to Tovi</source>
        <translation>Die ausgewählten Dateien an einen Zelt-Thread oder an Tovi senden</translation>
    </message>
    <message>
        <source>Zelt</source>
        <extracomment>The product&apos;s name, as an entry of Thunar&apos;s &quot;Send To&quot; menu. Keep it as it is.</extracomment>
        <translation>Zelt</translation>
    </message>
    <message>
        <source>Zelt Controls</source>
        <translation>Zelt-Steuerung</translation>
    </message>
    <message>
        <source>Zelt shortcuts</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Zelt-Schnellzugriffe</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread, on Tovi, with dictation or in a call</source>
        <translation>Zelt mit einem neuen Thread, mit Tovi, zum Diktieren oder für einen Anruf öffnen</translation>
    </message>
    <message>
        <source>Zelt;Tovi;thread;dictation;call;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;Thread;Diktat;diktieren;Anruf;Sprachanruf;Unterhaltung;</translation>
    </message>
</context>
<context>
    <name>DestinationRow</name>
    <message>
        <source>To %1</source>
        <extracomment>The destination row as a screen reader names it; %1 is Tovi or a thread&apos;s title.</extracomment>
        <translation>An %1</translation>
    </message>
    <message>
        <source>Chooses where to send %1</source>
        <extracomment>%1 is &quot;this file&quot;, &quot;this image&quot;, &quot;these files&quot; or &quot;this&quot;.</extracomment>
        <translation>Wählt aus, wohin %1 gesendet wird</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Loading destinations</source>
        <translation>Ziele werden geladen</translation>
    </message>
</context>
<context>
    <name>ExtensionContext</name>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 enthält mehr als %2: Speichern Sie den Inhalt als Datei und teilen Sie die Datei.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>Keine gültige data:-URI: %1</translation>
    </message>
    <message>
        <source>Not a valid link: %1</source>
        <translation>Kein gültiger Link: %1</translation>
    </message>
    <message>
        <source>--page needs a JSON object with url, title and selection.</source>
        <translation>--page erwartet ein JSON-Objekt mit url, title und selection.</translation>
    </message>
    <message>
        <source>The standard input could not be read.</source>
        <translation>Die Standardeingabe konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The standard input holds more than %1.</source>
        <translation>Die Standardeingabe enthält mehr als %1.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input holds no links.</source>
        <translation>Es wurde nichts geteilt: Die Standardeingabe enthält keine Links.</translation>
    </message>
    <message>
        <source>The standard input can be shared once only.</source>
        <translation>Die Standardeingabe kann nur einmal geteilt werden.</translation>
    </message>
    <message>
        <source>There is no standard input to share.</source>
        <translation>Es gibt keine Standardeingabe zum Teilen.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input is empty.</source>
        <translation>Es wurde nichts geteilt: Die Standardeingabe ist leer.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share the standard input.</source>
        <translation>Es ist nicht genug freier Speicherplatz vorhanden, um die Standardeingabe zu teilen.</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>Unbekannte Option: %1</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 erwartet einen Wert.</translation>
    </message>
    <message>
        <source>--uri-list takes - and reads the links from the standard input.</source>
        <translation>--uri-list erwartet - und liest die Links aus der Standardeingabe.</translation>
    </message>
</context>
<context>
    <name>HeadlessShare</name>
    <message>
        <source>Uploading %1%</source>
        <translation>Wird hochgeladen: %1 %</translation>
    </message>
    <message>
        <source>Tovi</source>
        <translation>Tovi</translation>
    </message>
    <message>
        <source>The list of destinations could not be written.</source>
        <translation>Die Liste der Ziele konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>No recent thread has the ID “%1”.</source>
        <translation>Keiner der letzten Threads hat die ID „%1“.</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Keine passenden Threads für „%1“</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Tovi cannot receive shares right now.</source>
        <translation>Tovi kann gerade keine geteilten Inhalte empfangen.</translation>
    </message>
    <message>
        <source>There is nothing to send.</source>
        <translation>Es gibt nichts zu senden.</translation>
    </message>
</context>
<context>
    <name>IntakeText</name>
    <message>
        <source>Choose a file to share.</source>
        <translation>Wählen Sie eine Datei zum Teilen aus.</translation>
    </message>
    <message>
        <source>Share up to 10 files at a time.</source>
        <translation>Teilen Sie höchstens 10 Dateien auf einmal.</translation>
    </message>
    <message>
        <source>Folders cannot be shared with Zelt. Share the files inside instead.</source>
        <translation>Ordner können nicht mit Zelt geteilt werden. Teilen Sie stattdessen die darin enthaltenen Dateien.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 ist leer.</translation>
    </message>
    <message>
        <source>This item cannot be shared with Zelt.</source>
        <translation>Dieses Element kann nicht mit Zelt geteilt werden.</translation>
    </message>
    <message>
        <source>A shared file could not be loaded.</source>
        <translation>Eine geteilte Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share %1.</source>
        <translation>Es ist nicht genug freier Speicherplatz vorhanden, um %1 zu teilen.</translation>
    </message>
    <message>
        <source>%1 changed while it was copied. Share it again.</source>
        <translation>%1 wurde während des Kopierens geändert. Teilen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>MessageField</name>
    <message>
        <source>Add a message</source>
        <translation>Nachricht hinzufügen</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Send to Zelt</source>
        <translation>An Zelt senden</translation>
    </message>
    <message>
        <source>Share files and links with a Zelt thread or with Tovi</source>
        <translation>Dateien und Links mit einem Zelt-Thread oder mit Tovi teilen</translation>
    </message>
    <message>
        <source>Send files, images, movies, text and links from any application to Zelt: pick Tovi, a recent thread or a thread found by search, add a message, and send.</source>
        <translation>Senden Sie Dateien, Bilder, Videos, Texte und Links aus jeder Anwendung an Zelt: Wählen Sie Tovi, einen der letzten Threads oder einen per Suche gefundenen Thread, fügen Sie eine Nachricht hinzu und senden Sie ab.</translation>
    </message>
    <message>
        <source>The share sheet is offered in the file manager&apos;s context menu and in &quot;Open With&quot;, and uses the session of the Zelt application that is signed in on this computer.</source>
        <extracomment>&quot;Open With&quot; is the file manager&apos;s menu of that name: use its name in your language.</extracomment>
        <translation>Der Teilen-Dialog steht im Kontextmenü der Dateiverwaltung und unter „Öffnen mit“ zur Verfügung und verwendet die Sitzung der Zelt-Anwendung, die auf diesem Computer angemeldet ist.</translation>
    </message>
</context>
<context>
    <name>NativeMessageChannel</name>
    <message>
        <source>The message from the browser was cut short.</source>
        <translation>Die Nachricht des Browsers ist unvollständig angekommen.</translation>
    </message>
    <message>
        <source>The message from the browser is too large: %1 bytes, at most %2.</source>
        <translation>Die Nachricht des Browsers ist zu groß: %1 Byte, höchstens %2.</translation>
    </message>
</context>
<context>
    <name>PasskeyOverlay</name>
    <message>
        <source>Use your security key</source>
        <translation>Sicherheitsschlüssel verwenden</translation>
    </message>
    <message>
        <source>Enter the PIN of your security key.</source>
        <translation>Geben Sie die PIN Ihres Sicherheitsschlüssels ein.</translation>
    </message>
    <message>
        <source>Touch your security key to continue.</source>
        <translation>Berühren Sie Ihren Sicherheitsschlüssel, um fortzufahren.</translation>
    </message>
    <message>
        <source>Insert your security key.</source>
        <translation>Stecken Sie Ihren Sicherheitsschlüssel ein.</translation>
    </message>
    <message>
        <source>Is your passkey on your phone or in a password manager? Open Zelt instead, and share again once you have authenticated there.</source>
        <translation>Befindet sich Ihr Passkey auf Ihrem Telefon oder in einem Passwortmanager? Öffnen Sie stattdessen Zelt und teilen Sie erneut, sobald Sie sich dort authentifiziert haben.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>Falsche PIN.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Open Zelt Instead</source>
        <translation>Stattdessen Zelt öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message numerus="yes">
        <source>Wrong PIN. %n attempt(s) left.</source>
        <translation>
            <numerusform>Falsche PIN. Noch %n Versuch übrig.</numerusform>
            <numerusform>Falsche PIN. Noch %n Versuche übrig.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasskeyStepUp</name>
    <message>
        <source>Open Zelt to authenticate with your passkey, then share again.</source>
        <translation>Öffnen Sie Zelt, um sich mit Ihrem Passkey zu authentifizieren, und teilen Sie dann erneut.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt konnte die Passkey-Abfrage nicht anzeigen.</translation>
    </message>
</context>
<context>
    <name>PurposeHelper</name>
    <message>
        <source>The Share menu ended the request before sending all of it.</source>
        <translation>Das Teilen-Menü hat die Anfrage beendet, bevor sie vollständig gesendet wurde.</translation>
    </message>
    <message>
        <source>The Share menu sent a request that Zelt cannot read.</source>
        <translation>Das Teilen-Menü hat eine Anfrage gesendet, die Zelt nicht lesen kann.</translation>
    </message>
    <message>
        <source>The Share menu&apos;s request is too large for Zelt.</source>
        <translation>Die Anfrage des Teilen-Menüs ist für Zelt zu groß.</translation>
    </message>
    <message>
        <source>Zelt cannot take this kind of share: %1</source>
        <translation>Zelt unterstützt diese Art des Teilens nicht: %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 enthält mehr als %2: Speichern Sie den Inhalt als Datei und teilen Sie die Datei.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>Keine gültige data:-URI: %1</translation>
    </message>
    <message>
        <source>Choose a file to share.</source>
        <translation>Wählen Sie eine Datei zum Teilen aus.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: it is neither a file nor a link.</source>
        <translation>Zelt kann %1 nicht teilen: Es ist weder eine Datei noch ein Link.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: no file has that name.</source>
        <translation>Zelt kann %1 nicht teilen: Es gibt keine Datei mit diesem Namen.</translation>
    </message>
    <message>
        <source>Zelt can share files on this computer and web links, not %1.</source>
        <translation>Zelt kann Dateien auf diesem Computer und Weblinks teilen, aber nicht %1.</translation>
    </message>
    <message>
        <source>The page&apos;s title is too long to share.</source>
        <translation>Der Titel der Seite ist zu lang zum Teilen.</translation>
    </message>
    <message>
        <source>The shared data is more than Zelt takes at once. Share fewer items, or save them as files and share the files.</source>
        <translation>Die geteilten Daten sind mehr, als Zelt auf einmal annimmt. Teilen Sie weniger Elemente, oder speichern Sie sie als Dateien und teilen Sie die Dateien.</translation>
    </message>
    <message>
        <source>KDE&apos;s Share menu starts this program with --server SOCKET; run zelt-share to share from a terminal.</source>
        <translation>Das Teilen-Menü von KDE startet dieses Programm mit --server SOCKET; führen Sie zelt-share aus, um aus einem Terminal zu teilen.</translation>
    </message>
    <message>
        <source>The Share menu cannot be reached: %1</source>
        <translation>Das Teilen-Menü ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>Zelt could not be started: %1</source>
        <translation>Zelt konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The Share menu closed the connection before the answer.</source>
        <translation>Das Teilen-Menü hat die Verbindung vor der Antwort geschlossen.</translation>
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
        <translation>Dateien, Bilder und Links an einen Zelt-Thread oder an Tovi senden</translation>
    </message>
    <message>
        <source>Send to Zelt…</source>
        <extracomment>The entry of the Share menu; the ellipsis says that a window opens.</extracomment>
        <translation>An Zelt senden …</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Verbindung geschlossen</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Vorgang abgebrochen</translation>
    </message>
</context>
<context>
    <name>SecurityKeyPasskeyPrompt</name>
    <message>
        <source>The security key&apos;s PIN is blocked.</source>
        <translation>Die PIN des Sicherheitsschlüssels ist gesperrt.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt konnte die Passkey-Abfrage nicht anzeigen.</translation>
    </message>
    <message>
        <source>The passkey is to be used through Zelt instead.</source>
        <translation>Der Passkey soll stattdessen über Zelt verwendet werden.</translation>
    </message>
    <message>
        <source>The security key could not be opened.</source>
        <translation>Auf den Sicherheitsschlüssel konnte nicht zugegriffen werden.</translation>
    </message>
    <message>
        <source>This security key has no PIN to verify you with.</source>
        <translation>Für diesen Sicherheitsschlüssel ist keine PIN festgelegt, mit der Sie sich bestätigen können.</translation>
    </message>
    <message>
        <source>This security key is not registered with Zelt.</source>
        <translation>Dieser Sicherheitsschlüssel ist nicht bei Zelt registriert.</translation>
    </message>
    <message>
        <source>The security key refused too many PINs. Remove it and insert it again.</source>
        <translation>Der Sicherheitsschlüssel hat zu viele PINs abgelehnt. Ziehen Sie ihn ab und stecken Sie ihn erneut ein.</translation>
    </message>
    <message>
        <source>The security key failed: %1</source>
        <translation>Fehler des Sicherheitsschlüssels: %1</translation>
    </message>
    <message>
        <source>The security key refused the PIN.</source>
        <translation>Der Sicherheitsschlüssel hat die PIN abgelehnt.</translation>
    </message>
</context>
<context>
    <name>ServiceText</name>
    <message>
        <source>Open Zelt and sign in first.</source>
        <translation>Öffnen Sie zuerst Zelt und melden Sie sich an.</translation>
    </message>
    <message>
        <source>The keyring is locked or unreachable. Unlock it, then share again.</source>
        <translation>Der Schlüsselbund ist gesperrt oder nicht erreichbar. Entsperren Sie ihn und teilen Sie dann erneut.</translation>
    </message>
    <message>
        <source>Zelt did not return a valid response.</source>
        <translation>Zelt hat keine gültige Antwort geliefert.</translation>
    </message>
    <message>
        <source>Zelt could not receive the share.</source>
        <translation>Zelt konnte die geteilten Inhalte nicht empfangen.</translation>
    </message>
    <message>
        <source>Zelt could not be reached.</source>
        <translation>Zelt konnte nicht erreicht werden.</translation>
    </message>
    <message>
        <source>The file upload did not return a valid response.</source>
        <translation>Das Hochladen der Datei hat keine gültige Antwort geliefert.</translation>
    </message>
    <message>
        <source>Authenticate with your passkey to send this.</source>
        <translation>Authentifizieren Sie sich mit Ihrem Passkey, um dies zu senden.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Zeitüberschreitung bei der Anfrage.</translation>
    </message>
    <message>
        <source>The proxy needs a user name and password: give them in the proxy address (http://user:password@proxy:port), or check the ones given.</source>
        <translation>Der Proxy erfordert einen Benutzernamen und ein Passwort: Geben Sie diese in der Proxy-Adresse an (http://benutzer:passwort@proxy:port) oder prüfen Sie die angegebenen.</translation>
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
        <translation>dieses Bild</translation>
    </message>
    <message>
        <source>this</source>
        <extracomment>What was shared when it is not known yet. Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>dies</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>diese Datei</translation>
    </message>
    <message>
        <source>these files</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>diese Dateien</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>An Zelt senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>Wird gesendet</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>Drop to add to the share</source>
        <translation>Zum Hinzufügen hier ablegen</translation>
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
        <translation>Senden an</translation>
    </message>
    <message>
        <source>‹ Back</source>
        <translation>‹ Zurück</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Search Threads</source>
        <translation>Threads durchsuchen</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>Ziele</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Finds the right thread or starts one</source>
        <translation>Findet den passenden Thread oder beginnt einen neuen</translation>
    </message>
    <message>
        <source>Recent Threads</source>
        <translation>Letzte Threads</translation>
    </message>
    <message>
        <source>Loading recent threads</source>
        <translation>Letzte Threads werden geladen</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Keine passenden Threads für „%1“</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Aktualisiert %1</translation>
    </message>
</context>
<context>
    <name>ShareSheetWindow</name>
    <message>
        <source>Send to Zelt</source>
        <translation>An Zelt senden</translation>
    </message>
</context>
<context>
    <name>ShareSubmission</name>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>ShareTemporaryDirectory</name>
    <message>
        <source>Zelt cannot keep copies in %1: it must be a folder of your own, not a link.</source>
        <translation>Zelt kann in %1 keine Kopien ablegen: Es muss ein Ordner sein, der Ihnen gehört, und keine Verknüpfung.</translation>
    </message>
</context>
<context>
    <name>SharedFileList</name>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>SignInCard</name>
    <message>
        <source>Sign In to Zelt</source>
        <translation>Bei Zelt anmelden</translation>
    </message>
    <message>
        <source>Open Zelt and sign in, then share %1 again.</source>
        <translation>Öffnen Sie Zelt, melden Sie sich an und teilen Sie dann %1 erneut.</translation>
    </message>
</context>
<context>
    <name>SudoPasskey</name>
    <message>
        <source>Passkey authentication was canceled.</source>
        <translation>Die Passkey-Authentifizierung wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
    <message>
        <source>Upload Progress</source>
        <translation>Fortschritt beim Hochladen</translation>
    </message>
    <message>
        <source>Uploading %1%</source>
        <translation>Wird hochgeladen: %1 %</translation>
    </message>
</context>
<context>
    <name>ZeltControls</name>
    <message>
        <source>Cannot open Zelt: no D-Bus session bus (%1)</source>
        <translation>Zelt kann nicht geöffnet werden: kein D-Bus-Sitzungsbus (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the Zelt application (%1) is not installed on this session bus</source>
        <translation>Zelt kann nicht geöffnet werden: Die Zelt-Anwendung (%1) ist auf diesem Sitzungsbus nicht installiert</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it could not be started (%1)</source>
        <translation>Zelt kann nicht geöffnet werden: Die Anwendung konnte nicht gestartet werden (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it did not answer (%1)</source>
        <translation>Zelt kann nicht geöffnet werden: Die Anwendung hat nicht geantwortet (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the session bus went away (%1)</source>
        <translation>Zelt kann nicht geöffnet werden: Die Verbindung zum Sitzungsbus ist abgebrochen (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it refused the request (%1: %2)</source>
        <translation>Zelt kann nicht geöffnet werden: Die Anwendung hat die Anfrage abgelehnt (%1: %2)</translation>
    </message>
    <message>
        <source>New Thread</source>
        <translation>Neuer Thread</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread.</source>
        <translation>Öffnet Zelt mit einem neuen Thread.</translation>
    </message>
    <message>
        <source>Dictate New Thread</source>
        <translation>Neuen Thread diktieren</translation>
    </message>
    <message>
        <source>Open a new thread in Zelt and start dictation.</source>
        <translation>Öffnet einen neuen Thread in Zelt und startet das Diktieren.</translation>
    </message>
    <message>
        <source>Open Tovi</source>
        <translation>Tovi öffnen</translation>
    </message>
    <message>
        <source>Open Tovi in Zelt.</source>
        <translation>Öffnet Tovi in Zelt.</translation>
    </message>
    <message>
        <source>Dictate to Tovi</source>
        <translation>An Tovi diktieren</translation>
    </message>
    <message>
        <source>Open Tovi and start dictation.</source>
        <translation>Öffnet Tovi und startet das Diktieren.</translation>
    </message>
    <message>
        <source>Call Tovi</source>
        <translation>Tovi anrufen</translation>
    </message>
    <message>
        <source>Start a voice call with Tovi.</source>
        <translation>Startet einen Sprachanruf mit Tovi.</translation>
    </message>
    <message>
        <source>usage: zelt-controls run KIND | open | list (KIND is one of %1)</source>
        <translation>Aufruf: zelt-controls run KIND | open | list (KIND ist eines von: %1)</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>run takes exactly one KIND</source>
        <translation>run erwartet genau ein KIND</translation>
    </message>
    <message>
        <source>unknown control kind &quot;%1&quot;</source>
        <translation>unbekannte Steuerungsart „%1“</translation>
    </message>
    <message>
        <source>Zelt is not installed</source>
        <translation>Zelt ist nicht installiert</translation>
    </message>
    <message>
        <source>Zelt could not be opened</source>
        <translation>Zelt konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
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
        <translation>Aufruf: zelt-share [ITEM…]
        zelt-share --headless [--to tovi|thread:ID|search:TEXT]
                   [--message TEXT] ITEM…
        zelt-share --headless --list-destinations
        zelt-share --status
ITEM: ein Dateipfad oder eine URI (auch data:-URIs), --text TEXT, --page JSON
oder - (Standardeingabe); --page - liest die Seite aus der Standardeingabe,
--uri-list - eine Liste von URIs.
Ohne --headless öffnet sich der Teilen-Dialog für die Elemente.
</translation>
    </message>
    <message>
        <source>Base origin: %1 (%2)</source>
        <extracomment>The origin&apos;s source is one of &quot;production&quot;, &quot;development&quot; and &quot;adopted&quot;, untranslated.</extracomment>
        <translation>Basisursprung: %1 (%2)</translation>
    </message>
    <message>
        <source>Shared session: %1</source>
        <translation>Gemeinsame Sitzung: %1</translation>
    </message>
    <message>
        <source>signed in</source>
        <translation>angemeldet</translation>
    </message>
    <message>
        <source>unknown (the keyring is locked or unreachable)</source>
        <translation>unbekannt (der Schlüsselbund ist gesperrt oder nicht erreichbar)</translation>
    </message>
    <message>
        <source>none (open Zelt and sign in)</source>
        <translation>keine (öffnen Sie Zelt und melden Sie sich an)</translation>
    </message>
    <message>
        <source>--to takes tovi, thread:ID or search:TEXT.</source>
        <translation>--to erwartet tovi, thread:ID oder search:TEXT.</translation>
    </message>
    <message>
        <source>%1: a value is missing.</source>
        <translation>%1: Ein Wert fehlt.</translation>
    </message>
    <message>
        <source>--to, --message and --list-destinations need --headless.</source>
        <translation>--to, --message und --list-destinations erfordern --headless.</translation>
    </message>
    <message>
        <source>--list-destinations takes no items.</source>
        <translation>--list-destinations akzeptiert keine Elemente.</translation>
    </message>
    <message>
        <source>There is no display for the share sheet; use --headless to share from a terminal.</source>
        <translation>Für den Teilen-Dialog ist keine Anzeige verfügbar; verwenden Sie --headless, um aus einem Terminal zu teilen.</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>An Zelt senden</translation>
    </message>
</context>
<context>
    <name>zelt-share-browser-host</name>
    <message>
        <source>The share sheet could not be started: %1</source>
        <translation>Der Teilen-Dialog konnte nicht gestartet werden: %1</translation>
    </message>
</context>
</TS>
