<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
        <translation>Envoyer la page, une sélection, un lien ou une image dans une discussion Zelt ou à Tovi.</translation>
    </message>
    <message>
        <source>Send Page to Zelt</source>
        <extracomment>The toolbar button, and the context-menu entry on a page.</extracomment>
        <translation>Envoyer la page à Zelt</translation>
    </message>
    <message>
        <source>Send Selection to Zelt</source>
        <extracomment>The context-menu entry on selected text: the page with the selection.</extracomment>
        <translation>Envoyer la sélection à Zelt</translation>
    </message>
    <message>
        <source>Send Link to Zelt</source>
        <extracomment>The context-menu entry on a link.</extracomment>
        <translation>Envoyer le lien à Zelt</translation>
    </message>
    <message>
        <source>Send Image to Zelt</source>
        <extracomment>The context-menu entry on an image.</extracomment>
        <translation>Envoyer l’image à Zelt</translation>
    </message>
    <message>
        <source>Zelt Share is not set up for this browser. Install it, or run zelt-share-enable-browsers, and try again.</source>
        <extracomment>The toolbar button&apos;s tooltip when the browser cannot start Zelt Share&apos;s program. Keep the command zelt-share-enable-browsers as it is.</extracomment>
        <translation>Zelt Share n’est pas configuré pour ce navigateur. Installez-le ou exécutez zelt-share-enable-browsers, puis réessayez.</translation>
    </message>
    <message>
        <source>Zelt Share did not answer.</source>
        <extracomment>The toolbar button&apos;s tooltip when Zelt Share&apos;s program ended without an answer.</extracomment>
        <translation>Zelt Share n’a pas répondu.</translation>
    </message>
    <message>
        <source>The image could not be read from the page.</source>
        <extracomment>The toolbar button&apos;s tooltip when an image without a web address could not be read.</extracomment>
        <translation>Impossible de lire l’image dans la page.</translation>
    </message>
</context>
<context>
    <name>BrowserShareRequest</name>
    <message>
        <source>The message from the browser is not valid JSON: %1.</source>
        <translation>Le message du navigateur n’est pas du JSON valide&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The message from the browser is not a JSON object.</source>
        <translation>Le message du navigateur n’est pas un objet JSON.</translation>
    </message>
    <message>
        <source>The message from the browser has no kind.</source>
        <translation>Le message du navigateur n’indique aucun type.</translation>
    </message>
    <message>
        <source>The browser asked for an unknown kind of share: %1.</source>
        <translation>Le navigateur a demandé un type de partage inconnu&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The message from the browser has an unknown field: %1.</source>
        <translation>Le message du navigateur contient un champ inconnu&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The field %1 of the message from the browser is not a string.</source>
        <translation>Le champ %1 du message du navigateur n’est pas une chaîne de caractères.</translation>
    </message>
    <message>
        <source>Only web pages (http or https) can be sent to Zelt.</source>
        <translation>Seules les pages web (http ou https) peuvent être envoyées à Zelt.</translation>
    </message>
    <message>
        <source>Only web links (http or https) can be sent to Zelt.</source>
        <translation>Seuls les liens web (http ou https) peuvent être envoyés à Zelt.</translation>
    </message>
    <message>
        <source>The image from the browser has no image type.</source>
        <translation>L’image transmise par le navigateur n’indique aucun type d’image.</translation>
    </message>
    <message>
        <source>The image from the browser is not valid base64 data.</source>
        <translation>L’image transmise par le navigateur n’est pas constituée de données base64 valides.</translation>
    </message>
    <message>
        <source>The image from the browser is larger than 32 MiB.</source>
        <translation>L’image transmise par le navigateur dépasse 32 Mio.</translation>
    </message>
</context>
<context>
    <name>ContentType</name>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Page web</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Envoyer à Zelt</translation>
    </message>
    <message>
        <source>Share sheet</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Fenêtre de partage</translation>
    </message>
    <message>
        <source>Send files and links to a Zelt thread or to Tovi</source>
        <translation>Envoyer des fichiers et des liens dans une discussion Zelt ou à Tovi</translation>
    </message>
    <message>
        <source>Zelt;Tovi;share;send;upload;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;partager;partage;envoyer;envoi;téléverser;transférer;fichier;lien;</translation>
    </message>
    <message>
        <source>Send the selected files to a Zelt thread or to Tovi</source>
        <translation>Envoyer les fichiers sélectionnés dans une discussion Zelt ou à Tovi</translation>
    </message>
    <message>
        <source>Zelt</source>
        <extracomment>The product&apos;s name, as an entry of Thunar&apos;s &quot;Send To&quot; menu. Keep it as it is.</extracomment>
        <translation>Zelt</translation>
    </message>
    <message>
        <source>Zelt Controls</source>
        <translation>Commandes Zelt</translation>
    </message>
    <message>
        <source>Zelt shortcuts</source>
        <extracomment>The kind of program, shown beside its name in some launchers.</extracomment>
        <translation>Raccourcis Zelt</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread, on Tovi, with dictation or in a call</source>
        <translation>Ouvrir Zelt sur une nouvelle discussion, sur Tovi, en dictée ou en appel</translation>
    </message>
    <message>
        <source>Zelt;Tovi;thread;dictation;call;</source>
        <extracomment>Search words of the launcher, each followed by a semicolon. Keep Zelt and Tovi; add words of your language that users would type.</extracomment>
        <translation>Zelt;Tovi;discussion;conversation;dictée;dicter;appel;appeler;vocal;voix;</translation>
    </message>
</context>
<context>
    <name>DestinationRow</name>
    <message>
        <source>To %1</source>
        <extracomment>The destination row as a screen reader names it; %1 is Tovi or a thread&apos;s title.</extracomment>
        <translation>À %1</translation>
    </message>
    <message>
        <source>Chooses where to send %1</source>
        <extracomment>%1 is &quot;this file&quot;, &quot;this image&quot;, &quot;these files&quot; or &quot;this&quot;.</extracomment>
        <translation>Permet de choisir où envoyer %1</translation>
    </message>
    <message>
        <source>To</source>
        <translation>À</translation>
    </message>
    <message>
        <source>Loading destinations</source>
        <translation>Chargement des destinations</translation>
    </message>
</context>
<context>
    <name>ExtensionContext</name>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 contient plus de %2&#xa0;: enregistrez son contenu dans un fichier, puis partagez ce fichier.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>URI data: non valide&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not a valid link: %1</source>
        <translation>Lien non valide&#xa0;: %1</translation>
    </message>
    <message>
        <source>--page needs a JSON object with url, title and selection.</source>
        <translation>--page attend un objet JSON contenant url, title et selection.</translation>
    </message>
    <message>
        <source>The standard input could not be read.</source>
        <translation>Impossible de lire l’entrée standard.</translation>
    </message>
    <message>
        <source>The standard input holds more than %1.</source>
        <translation>L’entrée standard contient plus de %1.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input holds no links.</source>
        <translation>Rien n’a été partagé&#xa0;: l’entrée standard ne contient aucun lien.</translation>
    </message>
    <message>
        <source>The standard input can be shared once only.</source>
        <translation>L’entrée standard ne peut être partagée qu’une seule fois.</translation>
    </message>
    <message>
        <source>There is no standard input to share.</source>
        <translation>Il n’y a pas d’entrée standard à partager.</translation>
    </message>
    <message>
        <source>Nothing was shared: the standard input is empty.</source>
        <translation>Rien n’a été partagé&#xa0;: l’entrée standard est vide.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share the standard input.</source>
        <translation>L’espace disque libre est insuffisant pour partager l’entrée standard.</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>Option inconnue&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 nécessite une valeur.</translation>
    </message>
    <message>
        <source>--uri-list takes - and reads the links from the standard input.</source>
        <translation>--uri-list accepte - et lit les liens depuis l’entrée standard.</translation>
    </message>
</context>
<context>
    <name>HeadlessShare</name>
    <message>
        <source>Uploading %1%</source>
        <translation>Envoi en cours&#xa0;: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Tovi</source>
        <translation>Tovi</translation>
    </message>
    <message>
        <source>The list of destinations could not be written.</source>
        <translation>Impossible d’écrire la liste des destinations.</translation>
    </message>
    <message>
        <source>No recent thread has the ID “%1”.</source>
        <translation>Aucune discussion récente n’a l’identifiant «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Aucune discussion ne correspond à «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Envoyé</translation>
    </message>
    <message>
        <source>Tovi cannot receive shares right now.</source>
        <translation>Tovi ne peut pas recevoir de partages pour le moment.</translation>
    </message>
    <message>
        <source>There is nothing to send.</source>
        <translation>Il n’y a rien à envoyer.</translation>
    </message>
</context>
<context>
    <name>IntakeText</name>
    <message>
        <source>Choose a file to share.</source>
        <translation>Choisissez un fichier à partager.</translation>
    </message>
    <message>
        <source>Share up to 10 files at a time.</source>
        <translation>Vous pouvez partager jusqu’à 10 fichiers à la fois.</translation>
    </message>
    <message>
        <source>Folders cannot be shared with Zelt. Share the files inside instead.</source>
        <translation>Les dossiers ne peuvent pas être partagés avec Zelt. Partagez plutôt les fichiers qu’ils contiennent.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 est vide.</translation>
    </message>
    <message>
        <source>This item cannot be shared with Zelt.</source>
        <translation>Cet élément ne peut pas être partagé avec Zelt.</translation>
    </message>
    <message>
        <source>A shared file could not be loaded.</source>
        <translation>Impossible de charger l’un des fichiers partagés.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to share %1.</source>
        <translation>L’espace disque libre est insuffisant pour partager %1.</translation>
    </message>
    <message>
        <source>%1 changed while it was copied. Share it again.</source>
        <translation>%1 a été modifié pendant la copie. Partagez-le à nouveau.</translation>
    </message>
</context>
<context>
    <name>MessageField</name>
    <message>
        <source>Add a message</source>
        <translation>Ajouter un message</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Envoyer à Zelt</translation>
    </message>
    <message>
        <source>Share files and links with a Zelt thread or with Tovi</source>
        <translation>Partager des fichiers et des liens dans une discussion Zelt ou avec Tovi</translation>
    </message>
    <message>
        <source>Send files, images, movies, text and links from any application to Zelt: pick Tovi, a recent thread or a thread found by search, add a message, and send.</source>
        <translation>Envoyez à Zelt des fichiers, des images, des vidéos, du texte et des liens depuis n’importe quelle application&#xa0;: choisissez Tovi, une discussion récente ou une discussion trouvée par recherche, ajoutez un message, puis envoyez.</translation>
    </message>
    <message>
        <source>The share sheet is offered in the file manager&apos;s context menu and in &quot;Open With&quot;, and uses the session of the Zelt application that is signed in on this computer.</source>
        <extracomment>&quot;Open With&quot; is the file manager&apos;s menu of that name: use its name in your language.</extracomment>
        <translation>La fenêtre de partage est proposée dans le menu contextuel du gestionnaire de fichiers et dans «&#xa0;Ouvrir avec&#xa0;», et utilise la session de l’application Zelt connectée sur cet ordinateur.</translation>
    </message>
</context>
<context>
    <name>NativeMessageChannel</name>
    <message>
        <source>The message from the browser was cut short.</source>
        <translation>Le message du navigateur a été tronqué.</translation>
    </message>
    <message>
        <source>The message from the browser is too large: %1 bytes, at most %2.</source>
        <translation>Le message du navigateur est trop volumineux&#xa0;: %1 octets, pour %2 au maximum.</translation>
    </message>
</context>
<context>
    <name>PasskeyOverlay</name>
    <message>
        <source>Use your security key</source>
        <translation>Utilisez votre clé de sécurité</translation>
    </message>
    <message>
        <source>Enter the PIN of your security key.</source>
        <translation>Saisissez le code PIN de votre clé de sécurité.</translation>
    </message>
    <message>
        <source>Touch your security key to continue.</source>
        <translation>Touchez votre clé de sécurité pour continuer.</translation>
    </message>
    <message>
        <source>Insert your security key.</source>
        <translation>Insérez votre clé de sécurité.</translation>
    </message>
    <message>
        <source>Is your passkey on your phone or in a password manager? Open Zelt instead, and share again once you have authenticated there.</source>
        <translation>Votre clé d’accès se trouve sur votre téléphone ou dans un gestionnaire de mots de passe&#x202f;? Ouvrez plutôt Zelt, authentifiez-vous dans l’application, puis partagez à nouveau.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>Code PIN incorrect.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>Code PIN</translation>
    </message>
    <message>
        <source>Open Zelt Instead</source>
        <translation>Ouvrir plutôt Zelt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message numerus="yes">
        <source>Wrong PIN. %n attempt(s) left.</source>
        <translation>
            <numerusform>Code PIN incorrect. %n tentative restante.</numerusform>
            <numerusform>Code PIN incorrect. %n tentatives restantes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasskeyStepUp</name>
    <message>
        <source>Open Zelt to authenticate with your passkey, then share again.</source>
        <translation>Ouvrez Zelt pour vous authentifier avec votre clé d’accès, puis partagez à nouveau.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt n’a pas pu afficher la demande de clé d’accès.</translation>
    </message>
</context>
<context>
    <name>PurposeHelper</name>
    <message>
        <source>The Share menu ended the request before sending all of it.</source>
        <translation>Le menu Partager a interrompu la requête avant de l’avoir envoyée en entier.</translation>
    </message>
    <message>
        <source>The Share menu sent a request that Zelt cannot read.</source>
        <translation>Le menu Partager a envoyé une requête que Zelt ne peut pas lire.</translation>
    </message>
    <message>
        <source>The Share menu&apos;s request is too large for Zelt.</source>
        <translation>La requête du menu Partager est trop volumineuse pour Zelt.</translation>
    </message>
    <message>
        <source>Zelt cannot take this kind of share: %1</source>
        <translation>Zelt ne peut pas accepter ce type de partage&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2: save it as a file and share the file.</source>
        <translation>%1 contient plus de %2&#xa0;: enregistrez son contenu dans un fichier, puis partagez ce fichier.</translation>
    </message>
    <message>
        <source>Not a valid data: URI: %1</source>
        <translation>URI data: non valide&#xa0;: %1</translation>
    </message>
    <message>
        <source>Choose a file to share.</source>
        <translation>Choisissez un fichier à partager.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: it is neither a file nor a link.</source>
        <translation>Zelt ne peut pas partager %1&#xa0;: ce n’est ni un fichier ni un lien.</translation>
    </message>
    <message>
        <source>Zelt cannot share %1: no file has that name.</source>
        <translation>Zelt ne peut pas partager %1&#xa0;: aucun fichier ne porte ce nom.</translation>
    </message>
    <message>
        <source>Zelt can share files on this computer and web links, not %1.</source>
        <translation>Zelt peut partager des fichiers de cet ordinateur et des liens web, mais pas %1.</translation>
    </message>
    <message>
        <source>The page&apos;s title is too long to share.</source>
        <translation>Le titre de la page est trop long pour être partagé.</translation>
    </message>
    <message>
        <source>The shared data is more than Zelt takes at once. Share fewer items, or save them as files and share the files.</source>
        <translation>Les données partagées dépassent ce que Zelt accepte en une fois. Partagez moins d’éléments, ou enregistrez-les dans des fichiers et partagez ces fichiers.</translation>
    </message>
    <message>
        <source>KDE&apos;s Share menu starts this program with --server SOCKET; run zelt-share to share from a terminal.</source>
        <translation>Le menu Partager de KDE lance ce programme avec --server SOCKET&#x202f;; exécutez zelt-share pour partager depuis un terminal.</translation>
    </message>
    <message>
        <source>The Share menu cannot be reached: %1</source>
        <translation>Impossible de joindre le menu Partager&#xa0;: %1</translation>
    </message>
    <message>
        <source>Zelt could not be started: %1</source>
        <translation>Impossible de démarrer Zelt&#xa0;: %1</translation>
    </message>
    <message>
        <source>The Share menu closed the connection before the answer.</source>
        <translation>Le menu Partager a fermé la connexion avant la réponse.</translation>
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
        <translation>Envoyer des fichiers, des images et des liens dans une discussion Zelt ou à Tovi</translation>
    </message>
    <message>
        <source>Send to Zelt…</source>
        <extracomment>The entry of the Share menu; the ellipsis says that a window opens.</extracomment>
        <translation>Envoyer à Zelt…</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Connexion fermée</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Opération annulée</translation>
    </message>
</context>
<context>
    <name>SecurityKeyPasskeyPrompt</name>
    <message>
        <source>The security key&apos;s PIN is blocked.</source>
        <translation>Le code PIN de la clé de sécurité est bloqué.</translation>
    </message>
    <message>
        <source>Zelt could not show the passkey prompt.</source>
        <translation>Zelt n’a pas pu afficher la demande de clé d’accès.</translation>
    </message>
    <message>
        <source>The passkey is to be used through Zelt instead.</source>
        <translation>Cette clé d’accès doit plutôt être utilisée dans Zelt.</translation>
    </message>
    <message>
        <source>The security key could not be opened.</source>
        <translation>Impossible d’ouvrir la clé de sécurité.</translation>
    </message>
    <message>
        <source>This security key has no PIN to verify you with.</source>
        <translation>Cette clé de sécurité n’a aucun code PIN permettant de vérifier votre identité.</translation>
    </message>
    <message>
        <source>This security key is not registered with Zelt.</source>
        <translation>Cette clé de sécurité n’est pas enregistrée auprès de Zelt.</translation>
    </message>
    <message>
        <source>The security key refused too many PINs. Remove it and insert it again.</source>
        <translation>La clé de sécurité a refusé trop de codes PIN. Retirez-la, puis insérez-la à nouveau.</translation>
    </message>
    <message>
        <source>The security key failed: %1</source>
        <translation>Échec de la clé de sécurité&#xa0;: %1</translation>
    </message>
    <message>
        <source>The security key refused the PIN.</source>
        <translation>La clé de sécurité a refusé le code PIN.</translation>
    </message>
</context>
<context>
    <name>ServiceText</name>
    <message>
        <source>Open Zelt and sign in first.</source>
        <translation>Ouvrez d’abord Zelt et connectez-vous.</translation>
    </message>
    <message>
        <source>The keyring is locked or unreachable. Unlock it, then share again.</source>
        <translation>Le trousseau de clés est verrouillé ou inaccessible. Déverrouillez-le, puis partagez à nouveau.</translation>
    </message>
    <message>
        <source>Zelt did not return a valid response.</source>
        <translation>Zelt n’a pas renvoyé de réponse valide.</translation>
    </message>
    <message>
        <source>Zelt could not receive the share.</source>
        <translation>Zelt n’a pas pu recevoir le partage.</translation>
    </message>
    <message>
        <source>Zelt could not be reached.</source>
        <translation>Impossible de joindre Zelt.</translation>
    </message>
    <message>
        <source>The file upload did not return a valid response.</source>
        <translation>L’envoi du fichier n’a pas renvoyé de réponse valide.</translation>
    </message>
    <message>
        <source>Authenticate with your passkey to send this.</source>
        <translation>Authentifiez-vous avec votre clé d’accès pour envoyer ce contenu.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Le délai d’attente de la requête a expiré.</translation>
    </message>
    <message>
        <source>The proxy needs a user name and password: give them in the proxy address (http://user:password@proxy:port), or check the ones given.</source>
        <translation>Le proxy demande un nom d’utilisateur et un mot de passe&#xa0;: indiquez-les dans l’adresse du proxy (http://utilisateur:mot-de-passe@proxy:port) ou vérifiez ceux indiqués.</translation>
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
        <translation>cette image</translation>
    </message>
    <message>
        <source>this</source>
        <extracomment>What was shared when it is not known yet. Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>ceci</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>ce fichier</translation>
    </message>
    <message>
        <source>these files</source>
        <extracomment>Stands for %1 in &quot;Open Zelt and sign in, then share %1 again.&quot; and &quot;Chooses where to send %1&quot;.</extracomment>
        <translation>ces fichiers</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Envoyer à Zelt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>Envoi en cours</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Envoyé</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Drop to add to the share</source>
        <translation>Déposez ici pour ajouter au partage</translation>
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
        <translation>Envoyer à</translation>
    </message>
    <message>
        <source>‹ Back</source>
        <translation>‹ Retour</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Search Threads</source>
        <translation>Rechercher des discussions</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Recherche en cours</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>Destinations</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Résultats de la recherche</translation>
    </message>
    <message>
        <source>Finds the right thread or starts one</source>
        <translation>Trouve la bonne discussion ou en crée une</translation>
    </message>
    <message>
        <source>Recent Threads</source>
        <translation>Discussions récentes</translation>
    </message>
    <message>
        <source>Loading recent threads</source>
        <translation>Chargement des discussions récentes</translation>
    </message>
    <message>
        <source>No threads match “%1”</source>
        <translation>Aucune discussion ne correspond à «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Dernière mise à jour&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>ShareSheetWindow</name>
    <message>
        <source>Send to Zelt</source>
        <translation>Envoyer à Zelt</translation>
    </message>
</context>
<context>
    <name>ShareSubmission</name>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>Impossible de lire le fichier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>ShareTemporaryDirectory</name>
    <message>
        <source>Zelt cannot keep copies in %1: it must be a folder of your own, not a link.</source>
        <translation>Zelt ne peut pas conserver de copies dans %1&#xa0;: il doit s’agir d’un dossier qui vous appartient, et non d’un lien.</translation>
    </message>
</context>
<context>
    <name>SharedFileList</name>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
</context>
<context>
    <name>SignInCard</name>
    <message>
        <source>Sign In to Zelt</source>
        <translation>Connectez-vous à Zelt</translation>
    </message>
    <message>
        <source>Open Zelt and sign in, then share %1 again.</source>
        <translation>Ouvrez Zelt et connectez-vous, puis partagez à nouveau %1.</translation>
    </message>
</context>
<context>
    <name>SudoPasskey</name>
    <message>
        <source>Passkey authentication was canceled.</source>
        <translation>L’authentification par clé d’accès a été annulée.</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
    <message>
        <source>Upload Progress</source>
        <translation>Progression de l’envoi</translation>
    </message>
    <message>
        <source>Uploading %1%</source>
        <translation>Envoi en cours&#xa0;: %1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>ZeltControls</name>
    <message>
        <source>Cannot open Zelt: no D-Bus session bus (%1)</source>
        <translation>Impossible d’ouvrir Zelt&#xa0;: aucun bus de session D-Bus (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the Zelt application (%1) is not installed on this session bus</source>
        <translation>Impossible d’ouvrir Zelt&#xa0;: l’application Zelt (%1) n’est pas installée sur ce bus de session</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it could not be started (%1)</source>
        <translation>Impossible d’ouvrir Zelt&#xa0;: l’application n’a pas pu démarrer (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it did not answer (%1)</source>
        <translation>Impossible d’ouvrir Zelt&#xa0;: l’application n’a pas répondu (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: the session bus went away (%1)</source>
        <translation>Impossible d’ouvrir Zelt&#xa0;: le bus de session a disparu (%1)</translation>
    </message>
    <message>
        <source>Cannot open Zelt: it refused the request (%1: %2)</source>
        <translation>Impossible d’ouvrir Zelt&#xa0;: l’application a refusé la requête (%1&#xa0;: %2)</translation>
    </message>
    <message>
        <source>New Thread</source>
        <translation>Nouvelle discussion</translation>
    </message>
    <message>
        <source>Open Zelt on a new thread.</source>
        <translation>Ouvrir Zelt sur une nouvelle discussion.</translation>
    </message>
    <message>
        <source>Dictate New Thread</source>
        <translation>Dicter une nouvelle discussion</translation>
    </message>
    <message>
        <source>Open a new thread in Zelt and start dictation.</source>
        <translation>Ouvrir une nouvelle discussion dans Zelt et lancer la dictée.</translation>
    </message>
    <message>
        <source>Open Tovi</source>
        <translation>Ouvrir Tovi</translation>
    </message>
    <message>
        <source>Open Tovi in Zelt.</source>
        <translation>Ouvrir Tovi dans Zelt.</translation>
    </message>
    <message>
        <source>Dictate to Tovi</source>
        <translation>Dicter à Tovi</translation>
    </message>
    <message>
        <source>Open Tovi and start dictation.</source>
        <translation>Ouvrir Tovi et lancer la dictée.</translation>
    </message>
    <message>
        <source>Call Tovi</source>
        <translation>Appeler Tovi</translation>
    </message>
    <message>
        <source>Start a voice call with Tovi.</source>
        <translation>Lancer un appel vocal avec Tovi.</translation>
    </message>
    <message>
        <source>usage: zelt-controls run KIND | open | list (KIND is one of %1)</source>
        <translation>utilisation&#xa0;: zelt-controls run KIND | open | list (KIND parmi %1)</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>aucune commande indiquée</translation>
    </message>
    <message>
        <source>run takes exactly one KIND</source>
        <translation>run accepte exactement un KIND</translation>
    </message>
    <message>
        <source>unknown control kind &quot;%1&quot;</source>
        <translation>type de commande inconnu «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Zelt is not installed</source>
        <translation>Zelt n’est pas installé</translation>
    </message>
    <message>
        <source>Zelt could not be opened</source>
        <translation>Impossible d’ouvrir Zelt</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>commande inconnue «&#xa0;%1&#xa0;»</translation>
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
        <translation>Utilisation&#xa0;: zelt-share [ITEM…]
              zelt-share --headless [--to tovi|thread:ID|search:TEXT]
                         [--message TEXT] ITEM…
              zelt-share --headless --list-destinations
              zelt-share --status
ITEM&#xa0;: chemin de fichier ou URI (URI data: comprises), --text TEXT, --page JSON
ou - (entrée standard)&#x202f;; --page - lit la page depuis l’entrée standard,
--uri-list - une liste d’URI.
Sans --headless, la fenêtre de partage s’ouvre avec ces éléments.
</translation>
    </message>
    <message>
        <source>Base origin: %1 (%2)</source>
        <extracomment>The origin&apos;s source is one of &quot;production&quot;, &quot;development&quot; and &quot;adopted&quot;, untranslated.</extracomment>
        <translation>Origine de base&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>Shared session: %1</source>
        <translation>Session partagée&#xa0;: %1</translation>
    </message>
    <message>
        <source>signed in</source>
        <translation>connectée</translation>
    </message>
    <message>
        <source>unknown (the keyring is locked or unreachable)</source>
        <translation>inconnue (le trousseau de clés est verrouillé ou inaccessible)</translation>
    </message>
    <message>
        <source>none (open Zelt and sign in)</source>
        <translation>aucune (ouvrez Zelt et connectez-vous)</translation>
    </message>
    <message>
        <source>--to takes tovi, thread:ID or search:TEXT.</source>
        <translation>--to accepte tovi, thread:ID ou search:TEXT.</translation>
    </message>
    <message>
        <source>%1: a value is missing.</source>
        <translation>%1&#xa0;: une valeur est manquante.</translation>
    </message>
    <message>
        <source>--to, --message and --list-destinations need --headless.</source>
        <translation>--to, --message et --list-destinations nécessitent --headless.</translation>
    </message>
    <message>
        <source>--list-destinations takes no items.</source>
        <translation>--list-destinations n’accepte aucun élément.</translation>
    </message>
    <message>
        <source>There is no display for the share sheet; use --headless to share from a terminal.</source>
        <translation>Aucun affichage n’est disponible pour la fenêtre de partage&#x202f;; utilisez --headless pour partager depuis un terminal.</translation>
    </message>
    <message>
        <source>Send to Zelt</source>
        <translation>Envoyer à Zelt</translation>
    </message>
</context>
<context>
    <name>zelt-share-browser-host</name>
    <message>
        <source>The share sheet could not be started: %1</source>
        <translation>Impossible de lancer la fenêtre de partage&#xa0;: %1</translation>
    </message>
</context>
</TS>
