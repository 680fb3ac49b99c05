<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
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
        <translation>Invia la pagina, una selezione, un link o un&apos;immagine a un thread di Zelt o a Tovi.</translation>
    </message>
    <message>
        <source>Send Page to Zelt</source>
        <extracomment>The toolbar button, and the context-menu entry on a page.</extracomment>
        <translation>Invia pagina a Zelt</translation>
    </message>
    <message>
        <source>Send Selection to Zelt</source>
        <extracomment>The context-menu entry on selected text: the page with the selection.</extracomment>
        <translation>Invia selezione a Zelt</translation>
    </message>
    <message>
        <source>Send Link to Zelt</source>
        <extracomment>The context-menu entry on a link.</extracomment>
        <translation>Invia link a Zelt</translation>
    </message>
    <message>
        <source>Send Image to Zelt</source>
        <extracomment>The context-menu entry on an image.</extracomment>
        <translation>Invia immagine a Zelt</translation>
    </message>
    <message>
        <source>Zelt Share is not set up for this browser. Install it, or run zelt-share-enable-browsers, and try again.</source>
        <extracomment>The toolbar button&apos;s tooltip when the browser cannot start Zelt Share&apos;s program. Keep the command zelt-share-enable-browsers as it is.</extracomment>
        <translation>Zelt Share non è configurato per questo browser. Installalo o esegui zelt-share-enable-browsers, poi riprova.</translation>
    </message>
    <message>
        <source>Zelt Share did not answer.</source>
        <extracomment>The toolbar button&apos;s tooltip when Zelt Share&apos;s program ended without an answer.</extracomment>
        <translation>Zelt Share non ha risposto.</translation>
    </message>
    <message>
        <source>The image could not be read from the page.</source>
        <extracomment>The toolbar button&apos;s tooltip when an image without a web address could not be read.</extracomment>
        <translation>Impossibile leggere l&apos;immagine dalla pagina.</translation>
    </message>
</context>
<context>
    <name>BrowserShareRequest</name>
    <message>
        <source>The message from the browser is not valid JSON: %1.</source>
        <translation>Il messaggio del browser non è un JSON valido: %1.</translation>
    </message>
    <message>
        <source>The message from the browser is not a JSON object.</source>
        <translation>Il messaggio del browser non è un oggetto JSON.</translation>
    </message>
    <message>
        <source>The message from the browser has no kind.</source>
        <translation>Il messaggio del browser non indica alcun tipo.</translation>
    </message>
    <message>
        <source>The browser asked for an unknown kind of share: %1.</source>
        <translation>Il browser ha richiesto un tipo di condivisione sconosciuto: %1.</translation>
    </message>
    <message>
        <source>The message from the browser has an unknown field: %1.</source>
        <translation>Il messaggio del browser contiene un campo sconosciuto: %1.</translation>
    </message>
    <message>
        <source>The field %1 of the message from the browser is not a string.</source>
        <translation>Il campo %1 del messaggio del browser non è una stringa.</translation>
    </message>
    <message>
        <source>Only web pages (http or https) can be sent to Zelt.</source>
        <translation>A Zelt si possono inviare solo pagine web (http o https).</translation>
    </message>
    <message>
        <source>Only web links (http or https) can be sent to Zelt.</source>
        <translation>A Zelt si possono inviare solo link web (http o https).</translation>
    </message>
    <message>
        <source>The image from the browser has no image type.</source>
        <translation>L&apos;immagine ricevuta dal browser non indica il tipo di immagine.</translation>
    </message>
    <message>
        <source>The image from the browser is not valid base64 data.</source>
        <translation>L&apos;immagine ricevuta dal browser non contiene dati base64 validi.</translation>
    </message>
    <message>
        <source>The image from the browser is larger than 32 MiB.</source>
        <translation>L&apos;immagine ricevuta dal browser supera i 32 MiB.</translation>
    </message>
</context>
<context>
    <name>ContentType</name>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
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
        <translation>Archivio</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Pagina web</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Invia a Zelt</translation>
    </message>
    <message>
        <source>Share sheet</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Finestra di condivisione</translation>
    </message>
    <message>
        <source>Send files and links to a Zelt thread or to Tovi</source>
        <translation>Invia file e link a un thread di Zelt o a Tovi</translation>
    </message>
    <message>
        <source>Zelt;Tovi;share;send;upload;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;condividi;condivisione;invia;invio;carica;caricamento;</translation>
    </message>
    <message>
        <source>Send the selected files to a Zelt thread or to Tovi</source>
        <translation>Invia i file selezionati a un thread di Zelt o a Tovi</translation>
    </message>
    <message>
        <source>Zelt</source>
        <extracomment>The product&apos;s name, as an entry of Thunar&apos;s &quot;Send To&quot; menu. Keep it as it is.</extracomment>
        <translation>Zelt</translation>
    </message>
    <message>
        <source>Zelt Controls</source>
        <translation>Controlli di Zelt</translation>
    </message>
    <message>
        <source>Zelt shortcuts</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Scorciatoie di Zelt</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread, on Tovi, with dictation or in a call</source>
        <translation>Apri Zelt su un nuovo thread, su Tovi, con la dettatura o in una chiamata</translation>
    </message>
    <message>
        <source>Zelt;Tovi;thread;dictation;call;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;thread;conversazione;dettatura;detta;chiamata;voce;</translation>
    </message>
</context>
<context>
    <name>DestinationRow</name>
    <message>
        <source>To %1</source>
        <extracomment>The destination row as a screen reader names it; %1 is Tovi or a thread&apos;s title.</extracomment>
        <translation>A %1</translation>
    </message>
    <message>
        <source>Chooses where to send %1</source>
        <extracomment>%1 is &quot;this file&quot;, &quot;this image&quot;, &quot;these files&quot; or &quot;this&quot;.</extracomment>
        <translation>Sceglie dove inviare %1</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Loading destinations</source>
        <translation>Caricamento delle destinazioni</translation>
    </message>
</context>
<context>
    <name>ExtensionContext</name>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 contiene più di %2: salvalo come file e condividi il file.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>URI data: non valido: %1</translation>
    </message>
    <message>
        <source>Not a valid link: %1</source>
        <translation>Link non valido: %1</translation>
    </message>
    <message>
        <source>--page needs a JSON object with url, title and selection.</source>
        <translation>--page richiede un oggetto JSON con url, title e selection.</translation>
    </message>
    <message>
        <source>The standard input could not be read.</source>
        <translation>Impossibile leggere lo standard input.</translation>
    </message>
    <message>
        <source>The standard input holds more than %1.</source>
        <translation>Lo standard input contiene più di %1.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input holds no links.</source>
        <translation>Non è stato condiviso nulla: lo standard input non contiene link.</translation>
    </message>
    <message>
        <source>The standard input can be shared once only.</source>
        <translation>Lo standard input può essere condiviso una sola volta.</translation>
    </message>
    <message>
        <source>There is no standard input to share.</source>
        <translation>Nessuno standard input da condividere.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input is empty.</source>
        <translation>Non è stato condiviso nulla: lo standard input è vuoto.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share the standard input.</source>
        <translation>Lo spazio libero su disco non è sufficiente per condividere lo standard input.</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>Opzione sconosciuta: %1</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 richiede un valore.</translation>
    </message>
    <message>
        <source>--uri-list takes - and reads the links from the standard input.</source>
        <translation>--uri-list accetta - e legge i link dallo standard input.</translation>
    </message>
</context>
<context>
    <name>HeadlessShare</name>
    <message>
        <source>Uploading %1%</source>
        <translation>Caricamento: %1%</translation>
    </message>
    <message>
        <source>Tovi</source>
        <translation>Tovi</translation>
    </message>
    <message>
        <source>The list of destinations could not be written.</source>
        <translation>Impossibile scrivere l&apos;elenco delle destinazioni.</translation>
    </message>
    <message>
        <source>No recent thread has the ID “%1”.</source>
        <translation>Nessun thread recente ha l&apos;ID «%1».</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Nessun thread corrisponde a «%1»</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Inviato</translation>
    </message>
    <message>
        <source>Tovi cannot receive shares right now.</source>
        <translation>Al momento Tovi non può ricevere condivisioni.</translation>
    </message>
    <message>
        <source>There is nothing to send.</source>
        <translation>Non c&apos;è nulla da inviare.</translation>
    </message>
</context>
<context>
    <name>IntakeText</name>
    <message>
        <source>Choose a file to share.</source>
        <translation>Scegli un file da condividere.</translation>
    </message>
    <message>
        <source>Share up to 10 files at a time.</source>
        <translation>Condividi al massimo 10 file alla volta.</translation>
    </message>
    <message>
        <source>Folders cannot be shared with Zelt. Share the files inside instead.</source>
        <translation>Le cartelle non possono essere condivise con Zelt. Condividi invece i file che contengono.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 è vuoto.</translation>
    </message>
    <message>
        <source>This item cannot be shared with Zelt.</source>
        <translation>Questo elemento non può essere condiviso con Zelt.</translation>
    </message>
    <message>
        <source>A shared file could not be loaded.</source>
        <translation>Impossibile caricare uno dei file condivisi.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share %1.</source>
        <translation>Lo spazio libero su disco non è sufficiente per condividere %1.</translation>
    </message>
    <message>
        <source>%1 changed while it was copied. Share it again.</source>
        <translation>%1 è cambiato durante la copia. Condividilo di nuovo.</translation>
    </message>
</context>
<context>
    <name>MessageField</name>
    <message>
        <source>Add a message</source>
        <translation>Aggiungi un messaggio</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Invia a Zelt</translation>
    </message>
    <message>
        <source>Share files and links with a Zelt thread or with Tovi</source>
        <translation>Condividi file e link con un thread di Zelt o con Tovi</translation>
    </message>
    <message>
        <source>Send files, images, movies, text and links from any application to Zelt: pick Tovi, a recent thread or a thread found by search, add a message, and send.</source>
        <translation>Invia a Zelt file, immagini, video, testo e link da qualsiasi applicazione: scegli Tovi, un thread recente o un thread trovato con la ricerca, aggiungi un messaggio e invia.</translation>
    </message>
    <message>
        <source>The share sheet is offered in the file manager&apos;s context menu and in &quot;Open With&quot;, and uses the session of the Zelt application that is signed in on this computer.</source>
        <extracomment>&quot;Open With&quot; is the file manager&apos;s menu of that name: use its name in your language.</extracomment>
        <translation>La finestra di condivisione è disponibile nel menu contestuale del gestore di file e in «Apri con» e usa la sessione dell&apos;applicazione Zelt con cui è stato effettuato l&apos;accesso su questo computer.</translation>
    </message>
</context>
<context>
    <name>NativeMessageChannel</name>
    <message>
        <source>The message from the browser was cut short.</source>
        <translation>Il messaggio del browser è stato troncato.</translation>
    </message>
    <message>
        <source>The message from the browser is too large: %1 bytes, at most %2.</source>
        <translation>Il messaggio del browser è troppo grande: %1 byte, al massimo %2.</translation>
    </message>
</context>
<context>
    <name>PasskeyOverlay</name>
    <message>
        <source>Use your security key</source>
        <translation>Usa la chiave di sicurezza</translation>
    </message>
    <message>
        <source>Enter the PIN of your security key.</source>
        <translation>Inserisci il PIN della chiave di sicurezza.</translation>
    </message>
    <message>
        <source>Touch your security key to continue.</source>
        <translation>Tocca la chiave di sicurezza per continuare.</translation>
    </message>
    <message>
        <source>Insert your security key.</source>
        <translation>Inserisci la chiave di sicurezza.</translation>
    </message>
    <message>
        <source>Is your passkey on your phone or in a password manager? Open Zelt instead, and share again once you have authenticated there.</source>
        <translation>La tua passkey è sul telefono o in un gestore di password? Apri invece Zelt e, dopo aver effettuato lì l&apos;autenticazione, condividi di nuovo.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>PIN errato.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Open Zelt Instead</source>
        <translation>Apri invece Zelt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message numerus="yes">
        <source>Wrong PIN. %n attempt(s) left.</source>
        <translation>
            <numerusform>PIN errato. Rimane %n tentativo.</numerusform>
            <numerusform>PIN errato. Rimangono %n tentativi.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasskeyStepUp</name>
    <message>
        <source>Open Zelt to authenticate with your passkey, then share again.</source>
        <translation>Apri Zelt per autenticarti con la passkey, poi condividi di nuovo.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt non è riuscito a mostrare la richiesta della passkey.</translation>
    </message>
</context>
<context>
    <name>PurposeHelper</name>
    <message>
        <source>The Share menu ended the request before sending all of it.</source>
        <translation>Il menu Condividi ha terminato la richiesta prima di inviarla per intero.</translation>
    </message>
    <message>
        <source>The Share menu sent a request that Zelt cannot read.</source>
        <translation>Il menu Condividi ha inviato una richiesta che Zelt non riesce a leggere.</translation>
    </message>
    <message>
        <source>The Share menu&apos;s request is too large for Zelt.</source>
        <translation>La richiesta del menu Condividi è troppo grande per Zelt.</translation>
    </message>
    <message>
        <source>Zelt cannot take this kind of share: %1</source>
        <translation>Zelt non può accettare questo tipo di condivisione: %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 contiene più di %2: salvalo come file e condividi il file.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>URI data: non valido: %1</translation>
    </message>
    <message>
        <source>Choose a file to share.</source>
        <translation>Scegli un file da condividere.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: it is neither a file nor a link.</source>
        <translation>Zelt non può condividere %1: non è né un file né un link.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: no file has that name.</source>
        <translation>Zelt non può condividere %1: non esiste alcun file con questo nome.</translation>
    </message>
    <message>
        <source>Zelt can share files on this computer and web links, not %1.</source>
        <translation>Zelt può condividere file di questo computer e link web, non %1.</translation>
    </message>
    <message>
        <source>The page&apos;s title is too long to share.</source>
        <translation>Il titolo della pagina è troppo lungo per essere condiviso.</translation>
    </message>
    <message>
        <source>The shared data is more than Zelt takes at once. Share fewer items, or save them as files and share the files.</source>
        <translation>I dati condivisi superano quanto Zelt accetta in una volta. Condividi meno elementi oppure salvali come file e condividi i file.</translation>
    </message>
    <message>
        <source>KDE&apos;s Share menu starts this program with --server SOCKET; run zelt-share to share from a terminal.</source>
        <translation>Il menu Condividi di KDE avvia questo programma con --server SOCKET; esegui zelt-share per condividere da un terminale.</translation>
    </message>
    <message>
        <source>The Share menu cannot be reached: %1</source>
        <translation>Impossibile raggiungere il menu Condividi: %1</translation>
    </message>
    <message>
        <source>Zelt could not be started: %1</source>
        <translation>Impossibile avviare Zelt: %1</translation>
    </message>
    <message>
        <source>The Share menu closed the connection before the answer.</source>
        <translation>Il menu Condividi ha chiuso la connessione prima della risposta.</translation>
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
        <translation>Invia file, immagini e link a un thread di Zelt o a Tovi</translation>
    </message>
    <message>
        <source>Send to Zelt…</source>
        <extracomment>The entry of the Share menu; the ellipsis says that a window opens.</extracomment>
        <translation>Invia a Zelt…</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Connessione chiusa</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Operazione annullata</translation>
    </message>
</context>
<context>
    <name>SecurityKeyPasskeyPrompt</name>
    <message>
        <source>The security key&apos;s PIN is blocked.</source>
        <translation>Il PIN della chiave di sicurezza è bloccato.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt non è riuscito a mostrare la richiesta della passkey.</translation>
    </message>
    <message>
        <source>The passkey is to be used through Zelt instead.</source>
        <translation>La passkey va usata invece tramite Zelt.</translation>
    </message>
    <message>
        <source>The security key could not be opened.</source>
        <translation>Impossibile aprire la chiave di sicurezza.</translation>
    </message>
    <message>
        <source>This security key has no PIN to verify you with.</source>
        <translation>Questa chiave di sicurezza non ha un PIN con cui verificare la tua identità.</translation>
    </message>
    <message>
        <source>This security key is not registered with Zelt.</source>
        <translation>Questa chiave di sicurezza non è registrata su Zelt.</translation>
    </message>
    <message>
        <source>The security key refused too many PINs. Remove it and insert it again.</source>
        <translation>La chiave di sicurezza ha rifiutato troppi PIN. Rimuovila e inseriscila di nuovo.</translation>
    </message>
    <message>
        <source>The security key failed: %1</source>
        <translation>Errore della chiave di sicurezza: %1</translation>
    </message>
    <message>
        <source>The security key refused the PIN.</source>
        <translation>La chiave di sicurezza ha rifiutato il PIN.</translation>
    </message>
</context>
<context>
    <name>ServiceText</name>
    <message>
        <source>Open Zelt and sign in first.</source>
        <translation>Prima apri Zelt ed effettua l&apos;accesso.</translation>
    </message>
    <message>
        <source>The keyring is locked or unreachable. Unlock it, then share again.</source>
        <translation>Il portachiavi è bloccato o non raggiungibile. Sbloccalo, poi condividi di nuovo.</translation>
    </message>
    <message>
        <source>Zelt did not return a valid response.</source>
        <translation>Zelt non ha restituito una risposta valida.</translation>
    </message>
    <message>
        <source>Zelt could not receive the share.</source>
        <translation>Zelt non è riuscito a ricevere la condivisione.</translation>
    </message>
    <message>
        <source>Zelt could not be reached.</source>
        <translation>Impossibile raggiungere Zelt.</translation>
    </message>
    <message>
        <source>The file upload did not return a valid response.</source>
        <translation>Il caricamento del file non ha restituito una risposta valida.</translation>
    </message>
    <message>
        <source>Authenticate with your passkey to send this.</source>
        <translation>Autenticati con la passkey per inviare questo contenuto.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Il tempo per la richiesta è scaduto.</translation>
    </message>
    <message>
        <source>The proxy needs a user name and password: give them in the proxy address (http://user:password@proxy:port), or check the ones given.</source>
        <translation>Il proxy richiede nome utente e password: indicali nell&apos;indirizzo del proxy (http://utente:password@proxy:porta) o controlla quelli indicati.</translation>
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
        <translation>questa immagine</translation>
    </message>
    <message>
        <source>this</source>
        <extracomment>What was shared when it is not known yet. Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>questo contenuto</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>questo file</translation>
    </message>
    <message>
        <source>these files</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>questi file</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Invia a Zelt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>Invio in corso</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Inviato</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Caricamento</translation>
    </message>
    <message>
        <source>Drop to add to the share</source>
        <translation>Rilascia per aggiungere alla condivisione</translation>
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
        <translation>Invia a</translation>
    </message>
    <message>
        <source>‹ Back</source>
        <translation>‹ Indietro</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Search Threads</source>
        <translation>Cerca thread</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Ricerca in corso</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>Destinazioni</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Risultati della ricerca</translation>
    </message>
    <message>
        <source>Finds the right thread or starts one</source>
        <translation>Trova il thread giusto o ne avvia uno</translation>
    </message>
    <message>
        <source>Recent Threads</source>
        <translation>Thread recenti</translation>
    </message>
    <message>
        <source>Loading recent threads</source>
        <translation>Caricamento dei thread recenti</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Nessun thread corrisponde a «%1»</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Aggiornato %1</translation>
    </message>
</context>
<context>
    <name>ShareSheetWindow</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Invia a Zelt</translation>
    </message>
</context>
<context>
    <name>ShareSubmission</name>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>Impossibile leggere il file «%1»: %2</translation>
    </message>
</context>
<context>
    <name>ShareTemporaryDirectory</name>
    <message>
        <source>Zelt cannot keep copies in %1: it must be a folder of your own, not a link.</source>
        <translation>Zelt non può conservare copie in %1: deve essere una cartella di tua proprietà, non un collegamento.</translation>
    </message>
</context>
<context>
    <name>SharedFileList</name>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>SignInCard</name>
    <message>
        <source>Sign In to Zelt</source>
        <translation>Accedi a Zelt</translation>
    </message>
    <message>
        <source>Open Zelt and sign in, then share %1 again.</source>
        <translation>Apri Zelt ed effettua l&apos;accesso, poi condividi di nuovo %1.</translation>
    </message>
</context>
<context>
    <name>SudoPasskey</name>
    <message>
        <source>Passkey authentication was canceled.</source>
        <translation>L&apos;autenticazione con passkey è stata annullata.</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
    <message>
        <source>Upload Progress</source>
        <translation>Avanzamento del caricamento</translation>
    </message>
    <message>
        <source>Uploading %1%</source>
        <translation>Caricamento: %1%</translation>
    </message>
</context>
<context>
    <name>ZeltControls</name>
    <message>
        <source>Cannot open Zelt: no D-Bus session bus (%1)</source>
        <translation>Impossibile aprire Zelt: nessun bus di sessione D-Bus (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the Zelt application (%1) is not installed on this session bus</source>
        <translation>Impossibile aprire Zelt: l&apos;applicazione Zelt (%1) non è installata su questo bus di sessione</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it could not be started (%1)</source>
        <translation>Impossibile aprire Zelt: non è stato possibile avviarlo (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it did not answer (%1)</source>
        <translation>Impossibile aprire Zelt: non ha risposto (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the session bus went away (%1)</source>
        <translation>Impossibile aprire Zelt: il bus di sessione non è più disponibile (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it refused the request (%1: %2)</source>
        <translation>Impossibile aprire Zelt: ha rifiutato la richiesta (%1: %2)</translation>
    </message>
    <message>
        <source>New Thread</source>
        <translation>Nuovo thread</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread.</source>
        <translation>Apri Zelt su un nuovo thread.</translation>
    </message>
    <message>
        <source>Dictate New Thread</source>
        <translation>Detta nuovo thread</translation>
    </message>
    <message>
        <source>Open a new thread in Zelt and start dictation.</source>
        <translation>Apri un nuovo thread in Zelt e avvia la dettatura.</translation>
    </message>
    <message>
        <source>Open Tovi</source>
        <translation>Apri Tovi</translation>
    </message>
    <message>
        <source>Open Tovi in Zelt.</source>
        <translation>Apri Tovi in Zelt.</translation>
    </message>
    <message>
        <source>Dictate to Tovi</source>
        <translation>Detta a Tovi</translation>
    </message>
    <message>
        <source>Open Tovi and start dictation.</source>
        <translation>Apri Tovi e avvia la dettatura.</translation>
    </message>
    <message>
        <source>Call Tovi</source>
        <translation>Chiama Tovi</translation>
    </message>
    <message>
        <source>Start a voice call with Tovi.</source>
        <translation>Avvia una chiamata vocale con Tovi.</translation>
    </message>
    <message>
        <source>usage: zelt-controls run KIND | open | list (KIND is one of %1)</source>
        <translation>uso: zelt-controls run KIND | open | list (KIND può essere: %1)</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>nessun comando specificato</translation>
    </message>
    <message>
        <source>run takes exactly one KIND</source>
        <translation>run accetta esattamente un KIND</translation>
    </message>
    <message>
        <source>unknown control kind &quot;%1&quot;</source>
        <translation>tipo di controllo sconosciuto «%1»</translation>
    </message>
    <message>
        <source>Zelt is not installed</source>
        <translation>Zelt non è installato</translation>
    </message>
    <message>
        <source>Zelt could not be opened</source>
        <translation>Impossibile aprire Zelt</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando sconosciuto «%1»</translation>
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
ITEM: un percorso di file o un URI (anche URI data:), --text TEXT, --page JSON
o - (standard input); --page - legge la pagina dallo standard input,
--uri-list - un elenco di URI dallo standard input.
Senza --headless si apre la finestra di condivisione con gli elementi indicati.
</translation>
    </message>
    <message>
        <source>Base origin: %1 (%2)</source>
        <extracomment>The origin&apos;s source is one of &quot;production&quot;, &quot;development&quot; and &quot;adopted&quot;, untranslated.</extracomment>
        <translation>Origine di base: %1 (%2)</translation>
    </message>
    <message>
        <source>Shared session: %1</source>
        <translation>Sessione condivisa: %1</translation>
    </message>
    <message>
        <source>signed in</source>
        <translation>accesso effettuato</translation>
    </message>
    <message>
        <source>unknown (the keyring is locked or unreachable)</source>
        <translation>sconosciuta (il portachiavi è bloccato o non raggiungibile)</translation>
    </message>
    <message>
        <source>none (open Zelt and sign in)</source>
        <translation>nessuna (apri Zelt ed effettua l&apos;accesso)</translation>
    </message>
    <message>
        <source>--to takes tovi, thread:ID or search:TEXT.</source>
        <translation>--to accetta tovi, thread:ID o search:TEXT.</translation>
    </message>
    <message>
        <source>%1: a value is missing.</source>
        <translation>%1: manca un valore.</translation>
    </message>
    <message>
        <source>--to, --message and --list-destinations need --headless.</source>
        <translation>--to, --message e --list-destinations richiedono --headless.</translation>
    </message>
    <message>
        <source>--list-destinations takes no items.</source>
        <translation>--list-destinations non accetta elementi.</translation>
    </message>
    <message>
        <source>There is no display for the share sheet; use --headless to share from a terminal.</source>
        <translation>Nessun display disponibile per la finestra di condivisione; usa --headless per condividere da un terminale.</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Invia a Zelt</translation>
    </message>
</context>
<context>
    <name>zelt-share-browser-host</name>
    <message>
        <source>The share sheet could not be started: %1</source>
        <translation>Impossibile avviare la finestra di condivisione: %1</translation>
    </message>
</context>
</TS>
