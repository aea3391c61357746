<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Chirpwise::AboutBox</name>
    <message>
        <source>Copyright © the Chirpwise developers. Chirpwise is provided as it is, without warranty of any kind. The authors are not liable for any damage that comes from using it. Chirpwise is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or later.</source>
        <translation>Copyright © die Entwickler von Chirpwise. Chirpwise wird so bereitgestellt, wie es ist, ohne jegliche Gewährleistung. Die Autoren haften nicht für Schäden, die aus seiner Verwendung entstehen. Chirpwise ist freie Software: Sie können es unter den Bedingungen der GNU General Public License, Version 3 oder später, weitergeben und/oder verändern.</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Chirpwise is designed to help teach your pet bird how to talk through repetitious speech.  We make no claim regarding how well this program will work for your particular pet bird.</source>
        <translation>Chirpwise soll Ihnen helfen, Ihrem Ziervogel durch ständig wiederholte Sprache das Sprechen beizubringen. Wir übernehmen keine Gewähr dafür, wie gut dieses Programm bei Ihrem Vogel wirkt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminfo...</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Systeminformationen sind zurzeit nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>Chirpwise::ConsolePlayer</name>
    <message>
        <source>The session file %1 could not be read.</source>
        <translation>Die Sitzungsdatei %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>There are no subjects to play.</source>
        <translation>Es gibt keine Übungen zum Abspielen.</translation>
    </message>
    <message>
        <source>One or more sound files of this training session could not be found.</source>
        <translation>Eine oder mehrere Audiodateien dieser Trainingssitzung wurden nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::DiaryRecorder</name>
    <message>
        <source>The sound output went away.</source>
        <translation>Die Audioausgabe ist weggefallen.</translation>
    </message>
    <message>
        <source>The training diary could not be written. What is played is kept and written once the diary can take it again.</source>
        <translation>Das Trainingstagebuch konnte nicht geschrieben werden. Was gespielt wird, bleibt erhalten und wird geschrieben, sobald das Tagebuch es wieder aufnehmen kann.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::FileNameField</name>
    <message>
        <source>The name &apos;%1&apos; is longer than %2 characters, so it cannot be used. Please choose a file with a shorter path.</source>
        <translation>Der Name „%1“ ist länger als %2 Zeichen und kann daher nicht verwendet werden. Bitte wählen Sie eine Datei mit einem kürzeren Pfad.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::HelpWindow</name>
    <message>
        <source>Chirpwise Help</source>
        <translation>Chirpwise-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Type part of a keyword:</source>
        <translation>&amp;Teil eines Stichworts eingeben:</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Stichwort</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
    <message>
        <source>The help pages could not be found. They belong in the folder %1.</source>
        <translation>Die Hilfeseiten wurden nicht gefunden. Sie gehören in den Ordner %1.</translation>
    </message>
    <message>
        <source>The help topic %1 could not be found in the folder %2.</source>
        <translation>Das Hilfethema %1 wurde im Ordner %2 nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::LessonScheduler</name>
    <message>
        <source>The session “%1” waits until the lesson “%2” has ended.</source>
        <translation>Die Sitzung „%1“ wartet, bis die Lektion „%2“ zu Ende ist.</translation>
    </message>
    <message>
        <source>The lesson “%1” waits until the session that plays now has ended.</source>
        <translation>Die Lektion „%1“ wartet, bis die Sitzung, die gerade läuft, zu Ende ist.</translation>
    </message>
    <message>
        <source>The lesson “%1” could not play: its session file “%2” is missing.</source>
        <translation>Die Lektion „%1“ konnte nicht abgespielt werden: Ihre Sitzungsdatei „%2“ fehlt.</translation>
    </message>
    <message>
        <source>The lesson “%1” could not play: %2</source>
        <translation>Die Lektion „%1“ konnte nicht abgespielt werden: %2</translation>
    </message>
    <message>
        <source>The lesson “%1” could not play: its session “%2” has no subject to play.</source>
        <translation>Die Lektion „%1“ konnte nicht abgespielt werden: Ihre Sitzung „%2“ hat keine Übung zum Abspielen.</translation>
    </message>
    <message>
        <source>The lesson “%1” plays until %2.</source>
        <translation>Die Lektion „%1“ läuft bis %2.</translation>
    </message>
    <message>
        <source>Next lesson: %1, %2, 1 minute</source>
        <translation>Nächste Lektion: %1, %2, 1 Minute</translation>
    </message>
    <message>
        <source>Next lesson: %1, %2, %3 minutes</source>
        <translation>Nächste Lektion: %1, %2, %3 Minuten</translation>
    </message>
</context>
<context>
    <name>Chirpwise::MainWindow</name>
    <message>
        <source>Exit Chirpwise?</source>
        <translation>Chirpwise beenden?</translation>
    </message>
    <message>
        <source>&amp;End</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>S&amp;tart</source>
        <translation>S&amp;tarten</translation>
    </message>
    <message>
        <source>&amp;End Session</source>
        <translation>Sitzung &amp;beenden</translation>
    </message>
    <message>
        <source>S&amp;tart Session</source>
        <translation>Sitzung s&amp;tarten</translation>
    </message>
    <message>
        <source>%1 opens when the session has ended.</source>
        <translation>%1 wird geöffnet, wenn die Sitzung beendet ist.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::OptionsDialog</name>
    <message>
        <source>Program Options</source>
        <translation>Programmoptionen</translation>
    </message>
    <message>
        <source>Program Defaults</source>
        <translation>Programmvorgaben</translation>
    </message>
    <message>
        <source>Open last session at startup</source>
        <translation>Letzte Sitzung beim Start öffnen</translation>
    </message>
    <message>
        <source>Run last session at startup</source>
        <translation>Letzte Sitzung beim Start abspielen</translation>
    </message>
    <message>
        <source>Play sound at startup</source>
        <translation>Ton beim Start abspielen</translation>
    </message>
    <message>
        <source>Sound to play:</source>
        <translation>Abzuspielender Ton:</translation>
    </message>
    <message>
        <source>Pause after each subject:</source>
        <translation>Pause nach jeder Übung:</translation>
    </message>
    <message>
        <source>second(s)</source>
        <translation>Sekunde(n)</translation>
    </message>
    <message>
        <source>Break before repeating list:</source>
        <translation>Pause vor Wiederholung der Liste:</translation>
    </message>
    <message>
        <source>minute(s)</source>
        <translation>Minute(n)</translation>
    </message>
    <message>
        <source>Default Settings:</source>
        <translation>Standardeinstellungen:</translation>
    </message>
    <message>
        <source>Subject Defaults</source>
        <translation>Übungsvorgaben</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>Wiederholungen:</translation>
    </message>
    <message>
        <source>Pause between repetitions:</source>
        <translation>Pause zwischen Wiederholungen:</translation>
    </message>
    <message>
        <source>in seconds</source>
        <translation>in Sekunden</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open Sound File</source>
        <translation>Audiodatei öffnen</translation>
    </message>
    <message>
        <source>Sound (*.wav)|*.wav</source>
        <translation>Audiodatei (*.wav)|*.wav</translation>
    </message>
    <message>
        <source>O&amp;pen</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>The desktop&apos;s default</source>
        <translation>Standard des Desktops</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (nicht verbunden)</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Tonausgabe</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Sound o&amp;utput:</source>
        <translation>&amp;Tonausgabe:</translation>
    </message>
    <message>
        <source>&amp;Microphone:</source>
        <translation>&amp;Mikrofon:</translation>
    </message>
</context>
<context>
    <name>Chirpwise::PhotoWindow</name>
    <message>
        <source>Subject: None</source>
        <translation>Übung: keine</translation>
    </message>
    <message>
        <source>Image: None</source>
        <translation>Bild: keines</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Ausblenden</translation>
    </message>
    <message>
        <source>Subject: %1</source>
        <translation>Übung: %1</translation>
    </message>
    <message>
        <source>Image: %1</source>
        <translation>Bild: %1</translation>
    </message>
</context>
<context>
    <name>Chirpwise::PictureLoader</name>
    <message>
        <source>The picture %1 is not shown: it is not a picture or it is corrupt.</source>
        <translation>Das Bild %1 wird nicht angezeigt: Es ist kein Bild, oder es ist beschädigt.</translation>
    </message>
    <message>
        <source>The picture %1 is not shown: %2.</source>
        <translation>Das Bild %1 wird nicht angezeigt: %2.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>This file is not an Image file or it is corrupt.</source>
        <translation>%1<byte value="xd"/>Diese Datei ist keine Bilddatei, oder sie ist beschädigt.</translation>
    </message>
    <message>
        <source>Invalid Image File</source>
        <translation>Ungültige Bilddatei</translation>
    </message>
    <message>
        <source>The picture %1 is not shown: it has more than %2 million pixels.</source>
        <translation>Das Bild %1 wird nicht gezeigt: Es hat mehr als %2 Millionen Pixel.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>This picture has more than %2 million pixels, so it cannot be shown.</source>
        <translation>%1<byte value="xd"/>Dieses Bild hat mehr als %2 Millionen Pixel und kann daher nicht gezeigt werden.</translation>
    </message>
    <message>
        <source>Image Too Large</source>
        <translation>Bild zu groß</translation>
    </message>
</context>
<context>
    <name>Chirpwise::PlayerControls</name>
    <message>
        <source>There are no subjects to play.</source>
        <translation>Es gibt keine Übungen zum Abspielen.</translation>
    </message>
    <message>
        <source>Chirpwise could not find one or more a the specified sound or image files for this training session.<byte value="xd"/>Please edit each subject and confirm that you have correct paths and filenames for each sound and image.</source>
        <translation>Chirpwise konnte eine oder mehrere der angegebenen Audio- oder Bilddateien dieser Trainingssitzung nicht finden.<byte value="xd"/>Bitte bearbeiten Sie jede Übung und prüfen Sie, ob Pfade und Dateinamen aller Audio- und Bilddateien stimmen.</translation>
    </message>
    <message>
        <source>The time entered in invalid!</source>
        <translation>Die eingegebene Uhrzeit ist ungültig!</translation>
    </message>
</context>
<context>
    <name>Chirpwise::PulseMediaDevice</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
</context>
<context>
    <name>Chirpwise::PulseSoundOutput</name>
    <message>
        <source>The sound file %1 is longer than ten minutes, too long to play.</source>
        <translation>Die Audiodatei %1 ist länger als zehn Minuten und damit zu lang zum Abspielen.</translation>
    </message>
    <message>
        <source>The sound file %1 could not be read.</source>
        <translation>Die Audiodatei %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The sound file %1 holds far less sound than it says it does.</source>
        <translation>Die Audiodatei %1 enthält weit weniger Ton, als sie angibt.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::RecentSessionsMenu</name>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>The session file %1 no longer exists, so it was taken off the list of recent sessions.</source>
        <translation>Die Sitzungsdatei %1 existiert nicht mehr und wurde deshalb aus der Liste der zuletzt verwendeten Sitzungen entfernt.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::RecordingSaveAs</name>
    <message>
        <source>Save Sound As...</source>
        <translation>Ton speichern unter...</translation>
    </message>
    <message>
        <source>Sound (*.wav)|*.wav</source>
        <translation>Audiodatei (*.wav)|*.wav</translation>
    </message>
    <message>
        <source>Access to this sound file is denied.</source>
        <translation>Der Zugriff auf diese Audiodatei wurde verweigert.</translation>
    </message>
    <message>
        <source>Overwrite existing sound file?</source>
        <translation>Vorhandene Audiodatei überschreiben?</translation>
    </message>
</context>
<context>
    <name>Chirpwise::RuntimeFolder</name>
    <message>
        <source>The folder %1 cannot be read: %2.</source>
        <translation>Der Ordner %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 is a link, not a folder.</source>
        <translation>%1 ist eine Verknüpfung, kein Ordner.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>The folder %1 belongs to another user.</source>
        <translation>Der Ordner %1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>The folder %1 is open to other users.</source>
        <translation>Der Ordner %1 ist für andere Benutzer zugänglich.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made: %2.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::SessionDocument</name>
    <message>
        <source>Training Session (*.chw)</source>
        <translation>Trainingssitzung (*.chw)</translation>
    </message>
    <message>
        <source>0 Minutes(s)</source>
        <extracomment>The length shown for a cleared session.</extracomment>
        <translation>0 Minute(n)</translation>
    </message>
    <message>
        <source>You have made changes to this training session.  Do you wish to save them?</source>
        <translation>Sie haben diese Trainingssitzung geändert. Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Open Session</source>
        <translation>Sitzung öffnen</translation>
    </message>
    <message>
        <source>Save Session As...</source>
        <translation>Sitzung speichern unter...</translation>
    </message>
</context>
<context>
    <name>Chirpwise::SessionPlayer</name>
    <message>
        <source>User ended session.</source>
        <translation>Sitzung vom Benutzer beendet.</translation>
    </message>
    <message>
        <source>Playing a training session</source>
        <translation>Eine Trainingssitzung wird abgespielt</translation>
    </message>
    <message>
        <source>Session will start at %1</source>
        <translation>Die Sitzung beginnt um %1</translation>
    </message>
    <message>
        <source>Waiting for a sound device…</source>
        <translation>Warte auf ein Audiogerät…</translation>
    </message>
    <message>
        <source>%1 was not played. %2</source>
        <extracomment>%1 is the subject&apos;s name, %2 the reason, a sentence of its own.</extracomment>
        <translation>%1 wurde nicht abgespielt. %2</translation>
    </message>
    <message>
        <source>Pausing between subjects.</source>
        <translation>Pause zwischen den Übungen.</translation>
    </message>
    <message>
        <source>Break between subject list.  [%1 minute(s) remaining.]</source>
        <translation>Pause nach der Übungsliste.  [Noch %1 Minute(n).]</translation>
    </message>
    <message>
        <source>Session ended.</source>
        <translation>Sitzung beendet.</translation>
    </message>
    <message>
        <source>Playing %1</source>
        <translation>%1 wird abgespielt</translation>
    </message>
</context>
<context>
    <name>Chirpwise::SingleInstance</name>
    <message>
        <source>Chirpwise cannot check whether it is already running, so every start opens a window of its own. %1</source>
        <translation>Chirpwise kann nicht prüfen, ob es bereits läuft; daher öffnet jeder Start ein eigenes Fenster. %1</translation>
    </message>
</context>
<context>
    <name>Chirpwise::SoundDeviceChoice</name>
    <message>
        <source>The sound output “%1” is not connected; the desktop&apos;s default plays instead.</source>
        <translation>Die Tonausgabe „%1“ ist nicht verbunden; stattdessen spielt der Standard des Desktops.</translation>
    </message>
    <message>
        <source>The microphone “%1” is not connected; the desktop&apos;s default records instead.</source>
        <translation>Das Mikrofon „%1“ ist nicht verbunden; stattdessen nimmt der Standard des Desktops auf.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::SoundPanel</name>
    <message>
        <source>The sound file &apos;%1&apos; is longer than ten minutes, so it cannot be used.</source>
        <translation>Die Audiodatei „%1“ ist länger als zehn Minuten und kann daher nicht verwendet werden.</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 Sek.</translation>
    </message>
    <message>
        <source>0.00 sec.</source>
        <translation>0.00 Sek.</translation>
    </message>
    <message>
        <source>Sound File</source>
        <translation>Audiodatei</translation>
    </message>
    <message>
        <source>Record/Preview</source>
        <translation>Aufnahme/Vorschau</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Audiodatei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation>Ab&amp;spielen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>A&amp;ufnehmen</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;toppen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>New Sound</source>
        <translation>Neuer Ton</translation>
    </message>
    <message>
        <source>Open Sound</source>
        <translation>Ton öffnen</translation>
    </message>
    <message>
        <source>Sound (*.wav)|*.wav</source>
        <translation>Audiodatei (*.wav)|*.wav</translation>
    </message>
    <message>
        <source>An error occurred while creating a new WAV file.</source>
        <translation>Beim Erstellen einer neuen WAV-Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>You must first record the new sound before playing.</source>
        <translation>Sie müssen den neuen Ton erst aufnehmen, bevor Sie ihn abspielen können.</translation>
    </message>
    <message>
        <source>You must select a sound to play.</source>
        <translation>Sie müssen einen Ton zum Abspielen auswählen.</translation>
    </message>
    <message>
        <source>You are about to record over an existing sound file.  Do you wish to continue?<byte value="xd"/><byte value="xd"/>Note: To create a new sound, click the New button.</source>
        <translation>Sie sind dabei, eine vorhandene Audiodatei zu überspielen. Möchten Sie fortfahren?<byte value="xd"/><byte value="xd"/>Hinweis: Um einen neuen Ton zu erstellen, klicken Sie auf „Neu“.</translation>
    </message>
    <message>
        <source>The following Sound File could not be found:<byte value="xd"/>%1.<byte value="xd"/><byte value="xd"/>Please update with a correct path and filename.</source>
        <translation>Die folgende Audiodatei wurde nicht gefunden:<byte value="xd"/>%1.<byte value="xd"/><byte value="xd"/>Bitte geben Sie den richtigen Pfad und Dateinamen an.</translation>
    </message>
    <message>
        <source>Sound File Not Found</source>
        <translation>Audiodatei nicht gefunden</translation>
    </message>
    <message>
        <source>This file &apos;%1&apos; is not a valid WAVE sound file.</source>
        <translation>Die Datei „%1“ ist keine gültige WAVE-Audiodatei.</translation>
    </message>
    <message>
        <source>Open sound file</source>
        <translation>Tondatei öffnen</translation>
    </message>
</context>
<context>
    <name>Chirpwise::SubjectCommands</name>
    <message>
        <source>Are you sure you wish to delete this subject?</source>
        <translation>Möchten Sie diese Übung wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete Subject</source>
        <translation>Übung löschen</translation>
    </message>
    <message>
        <source>There are no subjects to copy.</source>
        <translation>Es gibt keine Übungen zum Kopieren.</translation>
    </message>
    <message>
        <source>There are no subjects to edit.</source>
        <translation>Es gibt keine Übungen zum Bearbeiten.</translation>
    </message>
    <message>
        <source>There are no subjects to delete.</source>
        <translation>Es gibt keine Übungen zum Löschen.</translation>
    </message>
    <message>
        <source>You must select the subject you wish to copy.</source>
        <translation>Sie müssen die Übung auswählen, die Sie kopieren möchten.</translation>
    </message>
    <message>
        <source>You must select the subject you wish to edit.</source>
        <translation>Sie müssen die Übung auswählen, die Sie bearbeiten möchten.</translation>
    </message>
    <message>
        <source>You must select the subject you wish to delete.</source>
        <translation>Sie müssen die Übung auswählen, die Sie löschen möchten.</translation>
    </message>
</context>
<context>
    <name>Chirpwise::SubjectDialog</name>
    <message>
        <source>Subject Properties</source>
        <translation>Übungseigenschaften</translation>
    </message>
    <message>
        <source>Subject Name:</source>
        <translation>Name der Übung:</translation>
    </message>
    <message>
        <source>Image File</source>
        <translation>Bilddatei</translation>
    </message>
    <message>
        <source>Image file</source>
        <translation>Bilddatei</translation>
    </message>
    <message>
        <source>O&amp;pen</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>An&amp;zeigen</translation>
    </message>
    <message>
        <source>Cl&amp;ear</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>(Subject will not play unless it is enabled)</source>
        <translation>(Die Übung wird nur abgespielt, wenn sie aktiviert ist)</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>Wiederholungen:</translation>
    </message>
    <message>
        <source>Pause between Reps:</source>
        <translation>Pause zwischen Wiederholungen:</translation>
    </message>
    <message>
        <source>Length (including reps and pauses):</source>
        <translation>Länge (mit Wiederholungen und Pausen):</translation>
    </message>
    <message>
        <source>(x times)</source>
        <translation>(x-mal)</translation>
    </message>
    <message>
        <source>in seconds</source>
        <translation>in Sekunden</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>You must specify a Subject name.</source>
        <translation>Sie müssen einen Namen für die Übung angeben.</translation>
    </message>
    <message>
        <source>You must either record your sound or select a new sound file.</source>
        <translation>Sie müssen entweder Ihren Ton aufnehmen oder eine neue Audiodatei auswählen.</translation>
    </message>
    <message>
        <source>You must specify an Sound file to play.</source>
        <translation>Sie müssen eine Audiodatei zum Abspielen angeben.</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>There is nothing the view.</source>
        <translation>Es gibt nichts anzuzeigen.</translation>
    </message>
    <message>
        <source>%1 Second(s)</source>
        <translation>%1 Sekunde(n)</translation>
    </message>
    <message>
        <source>The following Image File could not be found:<byte value="xd"/>%1.<byte value="xd"/><byte value="xd"/>Please update with a correct path and filename.</source>
        <translation>Die folgende Bilddatei wurde nicht gefunden:<byte value="xd"/>%1.<byte value="xd"/><byte value="xd"/>Bitte geben Sie den richtigen Pfad und Dateinamen an.</translation>
    </message>
    <message>
        <source>Image File Not Found</source>
        <translation>Bilddatei nicht gefunden</translation>
    </message>
    <message>
        <source>%1 File (%2)</source>
        <translation>%1-Datei (%2)</translation>
    </message>
    <message>
        <source>All Image Files</source>
        <translation>Alle Bilddateien</translation>
    </message>
    <message>
        <source>Open image file</source>
        <translation>Bilddatei öffnen</translation>
    </message>
</context>
<context>
    <name>Chirpwise::SubjectListModel</name>
    <message>
        <source>Subject</source>
        <translation>Übung</translation>
    </message>
    <message>
        <source>Repetitions</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Abgespielt</translation>
    </message>
    <message>
        <source>Not played</source>
        <translation>Nicht abgespielt</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
</context>
<context>
    <name>Chirpwise::TimeField</name>
    <message>
        <source>The time entered in invalid!</source>
        <translation>Die eingegebene Uhrzeit ist ungültig!</translation>
    </message>
</context>
<context>
    <name>Chirpwise::WebLinks</name>
    <message>
        <source>Could not find associated Browser</source>
        <translation>Der zugeordnete Browser wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Browser Not Found</source>
        <translation>Browser nicht gefunden</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Plays training sessions to a pet bird.</source>
        <translation>Spielt einem Ziervogel Trainingssitzungen vor.</translation>
    </message>
    <message>
        <source>Plays the session file without a window until it ends or Ctrl+C.</source>
        <translation>Spielt die Sitzungsdatei ohne Fenster ab, bis sie endet oder Strg+C gedrückt wird.</translation>
    </message>
    <message>
        <source>FILE.chw</source>
        <translation>DATEI.chw</translation>
    </message>
    <message>
        <source>The session file to open. When Chirpwise runs already, its window opens the file.</source>
        <translation>Die zu öffnende Sitzungsdatei. Läuft Chirpwise bereits, öffnet dessen Fenster die Datei.</translation>
    </message>
    <message>
        <source>[FILE.chw]</source>
        <translation>[DATEI.chw]</translation>
    </message>
    <message>
        <source>--play takes one session file and no other.</source>
        <translation>--play erwartet genau eine Sitzungsdatei und keine weitere.</translation>
    </message>
    <message>
        <source>Name one session file only.</source>
        <translation>Geben Sie nur eine Sitzungsdatei an.</translation>
    </message>
    <message>
        <source>file</source>
        <extracomment>The name of the session file argument, as the help lists it.</extracomment>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Widget style, such as Fusion or Windows.</source>
        <translation>Stil der Bedienelemente, etwa Fusion oder Windows.</translation>
    </message>
    <message>
        <source>Style sheet file for the widgets.</source>
        <translation>Stylesheet-Datei für die Bedienelemente.</translation>
    </message>
    <message>
        <source>Window system plugin, such as xcb, wayland or offscreen.</source>
        <translation>Plugin des Fenstersystems, etwa xcb, wayland oder offscreen.</translation>
    </message>
    <message>
        <source>Folder of the window system plugins.</source>
        <translation>Ordner der Plugins des Fenstersystems.</translation>
    </message>
    <message>
        <source>Desktop theme plugin.</source>
        <translation>Plugin für das Design der Arbeitsumgebung.</translation>
    </message>
    <message>
        <source>Further plugin to load; may be given more than once.</source>
        <translation>Weiteres zu ladendes Plugin; kann mehrmals angegeben werden.</translation>
    </message>
    <message>
        <source>Geometry of the main window, such as 800x600+50+50.</source>
        <translation>Größe und Lage des Hauptfensters, etwa 800x600+50+50.</translation>
    </message>
    <message>
        <source>The same as --qwindowgeometry.</source>
        <translation>Dasselbe wie --qwindowgeometry.</translation>
    </message>
    <message>
        <source>Default window icon.</source>
        <translation>Standardsymbol der Fenster.</translation>
    </message>
    <message>
        <source>The same as --qwindowicon.</source>
        <translation>Dasselbe wie --qwindowicon.</translation>
    </message>
    <message>
        <source>Title of the first window.</source>
        <translation>Titel des ersten Fensters.</translation>
    </message>
    <message>
        <source>The same as --qwindowtitle.</source>
        <translation>Dasselbe wie --qwindowtitle.</translation>
    </message>
    <message>
        <source>Lays the windows out from right to left.</source>
        <translation>Ordnet die Fenster von rechts nach links an.</translation>
    </message>
    <message>
        <source>Desktop session to restore, given by the session manager.</source>
        <translation>Wiederherzustellende Desktop-Sitzung, vom Sitzungsverwalter angegeben.</translation>
    </message>
    <message>
        <source>X11 display, in place of $DISPLAY.</source>
        <translation>X11-Anzeige anstelle von $DISPLAY.</translation>
    </message>
    <message>
        <source>X11 instance name of the program.</source>
        <translation>X11-Instanzname des Programms.</translation>
    </message>
    <message>
        <source>X11 visual to use.</source>
        <translation>Zu verwendendes X11-Visual.</translation>
    </message>
    <message>
        <source>Never grabs the mouse or keyboard (for debuggers).</source>
        <translation>Maus und Tastatur werden nie exklusiv belegt (für Debugger).</translation>
    </message>
    <message>
        <source>Grabs the mouse and keyboard even in a debugger.</source>
        <translation>Maus und Tastatur werden auch in einem Debugger exklusiv belegt.</translation>
    </message>
    <message>
        <source>Prints how many widgets were left at the end.</source>
        <translation>Gibt am Ende aus, wie viele Bedienelemente übrig geblieben sind.</translation>
    </message>
    <message>
        <source>Options of the QML debugger.</source>
        <translation>Optionen des QML-Debuggers.</translation>
    </message>
    <message>
        <source>The window also takes Qt&apos;s own options, such as -style, -stylesheet, -platform and -reverse; --help-all lists them.
SIGTERM, SIGINT and SIGHUP end the program cleanly, with status 0.
Exit status: 0 when all went well, 1 when no sound device was found or the session could not be played, 2 for a wrong command line.</source>
        <translation>Das Fenster nimmt auch die Qt-eigenen Optionen an, etwa -style, -stylesheet, -platform und -reverse; --help-all listet sie auf.
SIGTERM, SIGINT und SIGHUP beenden das Programm sauber, mit Status 0.
Rückgabewert: 0, wenn alles gut ging, 1, wenn kein Audiogerät gefunden wurde oder die Sitzung nicht abgespielt werden konnte, 2 bei einer falschen Befehlszeile.</translation>
    </message>
    <message>
        <source>Prints a summary of the training diary: per day the minutes, subjects and problems, per subject the repetitions.</source>
        <translation>Gibt eine Übersicht des Trainingstagebuchs aus: je Tag die Minuten, Übungen und Probleme, je Übung die Wiederholungen.</translation>
    </message>
    <message>
        <source>With --diary, only the days from this date on.</source>
        <translation>Mit --diary nur die Tage ab diesem Datum.</translation>
    </message>
    <message>
        <source>YYYY-MM-DD</source>
        <translation>JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>--diary takes no session file and no --play.</source>
        <translation>--diary nimmt keine Sitzungsdatei und kein --play.</translation>
    </message>
    <message>
        <source>--since takes a date such as 2026-12-01, not &quot;%1&quot;.</source>
        <translation>--since nimmt ein Datum wie 2026-12-01, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--since goes with --diary only.</source>
        <translation>--since gibt es nur zusammen mit --diary.</translation>
    </message>
</context>
<context>
    <name>DiarySummary</name>
    <message>
        <source>The training diary holds nothing yet.
</source>
        <translation>Das Trainingstagebuch enthält noch nichts.
</translation>
    </message>
    <message>
        <source>The training diary holds nothing from %1 on.
</source>
        <extracomment>%1 is a date, such as 2026-12-01.</extracomment>
        <translation>Das Trainingstagebuch enthält nichts ab %1.
</translation>
    </message>
    <message>
        <source>Training diary</source>
        <translation>Trainingstagebuch</translation>
    </message>
    <message>
        <source>Training diary from %1 on</source>
        <translation>Trainingstagebuch ab %1</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Subjects</source>
        <translation>Übungen</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Übung</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Audiodatei</translation>
    </message>
    <message>
        <source>Repetitions</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Last played</source>
        <translation>Zuletzt gespielt</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
</context>
<context>
    <name>MainWindowUi</name>
    <message>
        <source>Chirpwise</source>
        <translation>Chirpwise</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>New Session</source>
        <translation>Neue Sitzung</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open Session</source>
        <translation>Sitzung öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save Session</source>
        <translation>Sitzung speichern</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Program Options</source>
        <translation>Programmoptionen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Start Session</source>
        <translation>Sitzung starten</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>End Session</source>
        <translation>Sitzung beenden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Chirpwise Web Site</source>
        <translation>Chirpwise-Website</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>&amp;Session</source>
        <translation>&amp;Sitzung</translation>
    </message>
    <message>
        <source>&amp;New Session</source>
        <translation>&amp;Neue Sitzung</translation>
    </message>
    <message>
        <source>&amp;Open Session...</source>
        <translation>Sitzung ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save Session</source>
        <translation>Sitzung &amp;speichern</translation>
    </message>
    <message>
        <source>Save Session &amp;As...</source>
        <translation>Sitzung speichern &amp;unter...</translation>
    </message>
    <message>
        <source>S&amp;tart Session</source>
        <translation>Sitzung s&amp;tarten</translation>
    </message>
    <message>
        <source>&amp;Program Options...</source>
        <translation>&amp;Programmoptionen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Add Subject...</source>
        <translation>Übung hin&amp;zufügen...</translation>
    </message>
    <message>
        <source>&amp;Copy Subject...</source>
        <translation>Übung &amp;kopieren...</translation>
    </message>
    <message>
        <source>&amp;Edit Subject...</source>
        <translation>Übung b&amp;earbeiten...</translation>
    </message>
    <message>
        <source>&amp;Delete Subject...</source>
        <translation>Übung &amp;löschen...</translation>
    </message>
    <message>
        <source>&amp;Sort Subject List</source>
        <translation>Übungsliste &amp;sortieren</translation>
    </message>
    <message>
        <source>by &amp;Enabled</source>
        <translation>nach &amp;Aktivierung</translation>
    </message>
    <message>
        <source>by &amp;Subject</source>
        <translation>nach &amp;Übung</translation>
    </message>
    <message>
        <source>by &amp;Repetitions</source>
        <translation>nach &amp;Wiederholungen</translation>
    </message>
    <message>
        <source>by &amp;Pause</source>
        <translation>nach &amp;Pause</translation>
    </message>
    <message>
        <source>by &amp;Length</source>
        <translation>nach &amp;Länge</translation>
    </message>
    <message>
        <source>&lt;Ca&amp;ncel&gt;</source>
        <translation>&lt;Abbre&amp;chen&gt;</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>Hilfe &amp;durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;How To Use Help</source>
        <translation>&amp;Verwendung der Hilfe</translation>
    </message>
    <message>
        <source>Check the &amp;Web for Current Updates</source>
        <translation>Im &amp;Web nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>&amp;About Chirpwise</source>
        <translation>&amp;Über Chirpwise</translation>
    </message>
    <message>
        <source>Training Session</source>
        <translation>Trainingssitzung</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Play for</source>
        <translation>Abspielen für</translation>
    </message>
    <message>
        <source>Play for minutes</source>
        <translation>Abspieldauer in Minuten</translation>
    </message>
    <message>
        <source>minute(s)</source>
        <translation>Minute(n)</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Subject List</source>
        <translation>Übungsliste</translation>
    </message>
    <message>
        <source>&amp;Add Subject</source>
        <translation>Übung hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Copy Subject</source>
        <translation>Übung &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Edit Subject</source>
        <translation>Übung b&amp;earbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete Subject</source>
        <translation>Übung &amp;löschen</translation>
    </message>
    <message>
        <source>Pause for</source>
        <translation>Pause von</translation>
    </message>
    <message>
        <source>second(s) after each subject.  (Silence between subjects.)</source>
        <translation>Sekunde(n) nach jeder Übung.  (Stille zwischen den Übungen.)</translation>
    </message>
    <message>
        <source>Break for</source>
        <translation>Pause von</translation>
    </message>
    <message>
        <source>minute(s) before repeating the subject list.</source>
        <translation>Minute(n), bevor die Übungsliste wiederholt wird.</translation>
    </message>
    <message>
        <source>Show Images</source>
        <translation>Bilder anzeigen</translation>
    </message>
    <message>
        <source>Show or hide images</source>
        <translation>Bilder ein- oder ausblenden</translation>
    </message>
    <message>
        <source>S&amp;tart</source>
        <translation>S&amp;tarten</translation>
    </message>
    <message>
        <source>Session Length:</source>
        <translation>Sitzungsdauer:</translation>
    </message>
    <message>
        <source>Current Status:</source>
        <translation>Aktueller Status:</translation>
    </message>
    <message>
        <source>Current Session File</source>
        <translation>Aktuelle Sitzungsdatei</translation>
    </message>
    <message>
        <source>&amp;Recent Sessions</source>
        <translation>&amp;Zuletzt verwendete Sitzungen</translation>
    </message>
    <message>
        <source>Subject &amp;List</source>
        <translation>&amp;Übungsliste</translation>
    </message>
    <message>
        <source>Ena&amp;ble/Disable Subject</source>
        <translation>Übung &amp;aktivieren/deaktivieren</translation>
    </message>
    <message>
        <source>Ena&amp;ble/Disable</source>
        <translation>Ein/&amp;Aus</translation>
    </message>
    <message>
        <source>Pause after each subject, in seconds</source>
        <translation>Pause nach jeder Übung, in Sekunden</translation>
    </message>
    <message>
        <source>Break before repeating the subject list, in minutes</source>
        <translation>Pause vor Wiederholung der Übungsliste, in Minuten</translation>
    </message>
</context>
<context>
    <name>RunTimeError</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Device I/O error</source>
        <translation>E/A-Fehler des Geräts</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Pfad-/Dateizugriff</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>Run-time error &apos;%1&apos;:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
</source>
        <translation>Laufzeitfehler &apos;%1&apos;:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>SessionFile</name>
    <message>
        <source>%1 is not a file, so it cannot be opened as a training session.</source>
        <translation>%1 ist keine Datei und kann daher nicht als Trainingssitzung geöffnet werden.</translation>
    </message>
    <message>
        <source>The file %1 is larger than 64 MB, so it cannot be a training session. It was not opened.</source>
        <translation>Die Datei %1 ist größer als 64 MB und kann daher keine Trainingssitzung sein. Sie wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read. It was not opened.</source>
        <translation>Die Datei %1 kann nicht gelesen werden. Sie wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>The file %1 is not a training session. It was not opened.</source>
        <translation>Die Datei %1 ist keine Trainingssitzung. Sie wurde nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>SoundStream</name>
    <message>
        <source>Lesson</source>
        <translation>Lektion</translation>
    </message>
    <message>
        <source>Start-up sound</source>
        <translation>Ton beim Start</translation>
    </message>
</context>
<context>
    <name>SqliteDiary</name>
    <message>
        <source>it is not a database</source>
        <translation>es ist keine Datenbank</translation>
    </message>
    <message>
        <source>it is damaged</source>
        <translation>es ist beschädigt</translation>
    </message>
    <message>
        <source>a newer version of Chirpwise wrote it</source>
        <translation>eine neuere Version von Chirpwise hat es geschrieben</translation>
    </message>
    <message>
        <source>it belongs to another program</source>
        <translation>es gehört zu einem anderen Programm</translation>
    </message>
    <message>
        <source>The training diary %1 could not be read: %2. It was kept as %3, and a new diary begins.</source>
        <extracomment>%1 is the diary&apos;s file, %2 why it could not be read, %3 where it went.</extracomment>
        <translation>Das Trainingstagebuch %1 konnte nicht gelesen werden: %2. Es wurde als %3 aufbewahrt, und ein neues Tagebuch beginnt.</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>The last session file played, %1, could not be found.</source>
        <translation>Die zuletzt abgespielte Sitzungsdatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Chirpwise could not find one or more specified sound or image files for this training session.<byte value="xd"/>Please edit each subject and confirm that you have correct paths and filenames for each sound and image.</source>
        <translation>Chirpwise konnte eine oder mehrere der angegebenen Audio- oder Bilddateien dieser Trainingssitzung nicht finden.<byte value="xd"/>Bitte bearbeiten Sie jede Übung und prüfen Sie, ob Pfade und Dateinamen aller Audio- und Bilddateien stimmen.</translation>
    </message>
    <message>
        <source>Chirpwise could not copy its sample session into %1.</source>
        <translation>Chirpwise konnte seine Beispielsitzung nicht nach %1 kopieren.</translation>
    </message>
    <message>
        <source>Chirpwise is unable to find the specified sound file to play at Startup.<byte value="xd"/>Please edit Program Options to confirm that you have the correct path and filename.</source>
        <translation>Chirpwise kann die angegebene Audiodatei für den Programmstart nicht finden.<byte value="xd"/>Bitte prüfen Sie in den Programmoptionen, ob Pfad und Dateiname stimmen.</translation>
    </message>
    <message>
        <source>Chirpwise could not detect a sound card on your system.<byte value="xd"/>You must have a sound card to use Chirpwise.</source>
        <translation>Chirpwise konnte in Ihrem System keine Soundkarte finden.<byte value="xd"/>Um Chirpwise zu verwenden, benötigen Sie eine Soundkarte.</translation>
    </message>
    <message>
        <source>The session file %1 does not exist. A new session of that name is open; saving it creates the file.</source>
        <translation>Die Sitzungsdatei %1 existiert nicht. Eine neue Sitzung dieses Namens ist geöffnet; beim Speichern wird die Datei angelegt.</translation>
    </message>
</context>
<context>
    <name>Timetable</name>
    <message>
        <source>Choose the session file that the lesson “%1” plays.</source>
        <translation>Wählen Sie die Sitzungsdatei, die die Lektion „%1“ abspielt.</translation>
    </message>
    <message>
        <source>Choose at least one day for the lesson “%1”.</source>
        <translation>Wählen Sie mindestens einen Tag für die Lektion „%1“.</translation>
    </message>
    <message>
        <source>The lesson “%1” has no valid time of day.</source>
        <translation>Die Lektion „%1“ hat keine gültige Uhrzeit.</translation>
    </message>
    <message>
        <source>The lesson “%1” must last from 1 minute to 24 hours.</source>
        <translation>Die Lektion „%1“ muss zwischen 1 Minute und 24 Stunden dauern.</translation>
    </message>
    <message>
        <source>The fade-in of the lesson “%1” must be from 0 to 120 seconds.</source>
        <translation>Das Einblenden der Lektion „%1“ muss zwischen 0 und 120 Sekunden dauern.</translation>
    </message>
    <message>
        <source>Set the place for sunrise and sunset before the lesson “%1” starts at sunrise or sunset.</source>
        <translation>Legen Sie den Ort für Sonnenauf- und -untergang fest, bevor die Lektion „%1“ bei Sonnenaufgang oder Sonnenuntergang beginnt.</translation>
    </message>
    <message>
        <source>The lesson “%1” may start at most 12 hours before or after sunrise or sunset.</source>
        <translation>Die Lektion „%1“ darf höchstens 12 Stunden vor oder nach Sonnenaufgang oder Sonnenuntergang beginnen.</translation>
    </message>
    <message>
        <source>The latitude must be from -90 to 90 degrees and the longitude from -180 to 180 degrees.</source>
        <translation>Die Breite muss zwischen -90 und 90 Grad liegen und die Länge zwischen -180 und 180 Grad.</translation>
    </message>
    <message>
        <source>“%1” overlaps “%2” on %3 between %4 and %5.</source>
        <translation>„%1“ überschneidet sich am %3 zwischen %4 und %5 mit „%2“.</translation>
    </message>
</context>
<context>
    <name>TimetableFile</name>
    <message>
        <source>a day is not one of mon, tue, wed, thu, fri, sat, sun</source>
        <translation>ein Tag ist keiner von mon, tue, wed, thu, fri, sat, sun</translation>
    </message>
    <message>
        <source>the minutes from sunrise or sunset are not a whole number</source>
        <translation>die Minuten ab Sonnenaufgang oder Sonnenuntergang sind keine ganze Zahl</translation>
    </message>
    <message>
        <source>the start is neither a time of day nor sunrise or sunset</source>
        <translation>der Beginn ist weder eine Uhrzeit noch Sonnenaufgang oder Sonnenuntergang</translation>
    </message>
    <message>
        <source>the end is not a time of day</source>
        <translation>das Ende ist keine Uhrzeit</translation>
    </message>
    <message>
        <source>the length is not a whole number of minutes</source>
        <translation>die Dauer ist keine ganze Zahl von Minuten</translation>
    </message>
    <message>
        <source>the fade-in is not a whole number of seconds</source>
        <translation>das Einblenden ist keine ganze Zahl von Sekunden</translation>
    </message>
    <message>
        <source>it is larger than a timetable can be</source>
        <translation>sie ist größer, als ein Stundenplan sein kann</translation>
    </message>
    <message>
        <source>it is not JSON text (%1 at character %2)</source>
        <translation>sie ist kein JSON-Text (%1 bei Zeichen %2)</translation>
    </message>
    <message>
        <source>it holds no timetable</source>
        <translation>sie enthält keinen Stundenplan</translation>
    </message>
    <message>
        <source>the place has no latitude and longitude</source>
        <translation>der Ort hat keine Breite und Länge</translation>
    </message>
    <message>
        <source>the place is not on the earth</source>
        <translation>der Ort liegt nicht auf der Erde</translation>
    </message>
    <message>
        <source>the day to skip is not a date</source>
        <translation>der auszulassende Tag ist kein Datum</translation>
    </message>
    <message>
        <source>the end of the pause is not a date and time</source>
        <translation>das Ende der Pause ist kein Datum mit Uhrzeit</translation>
    </message>
    <message>
        <source>it is not a lesson</source>
        <translation>sie ist keine Lektion</translation>
    </message>
    <message>
        <source>lesson %1: %2</source>
        <translation>Lektion %1: %2</translation>
    </message>
    <message>
        <source>The timetable “%1” could not be read: %2.</source>
        <translation>Der Stundenplan „%1“ konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The timetable “%1” is damaged: %2. The lessons that could be read are kept; the damaged file is put aside when the timetable is next saved.</source>
        <translation>Der Stundenplan „%1“ ist beschädigt: %2. Die lesbaren Lektionen bleiben erhalten; die beschädigte Datei wird beim nächsten Speichern des Stundenplans beiseitegelegt.</translation>
    </message>
    <message>
        <source>The damaged timetable “%1” could not be put aside as “%2”, so the timetable was not saved.</source>
        <translation>Der beschädigte Stundenplan „%1“ konnte nicht als „%2“ beiseitegelegt werden, daher wurde der Stundenplan nicht gespeichert.</translation>
    </message>
    <message>
        <source>The timetable “%1” could not be saved: %2</source>
        <translation>Der Stundenplan „%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>TrainingSession</name>
    <message>
        <source>%1 Minute(s)</source>
        <translation>%1 Minute(n)</translation>
    </message>
</context>
</TS>
