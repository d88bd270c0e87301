<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>korvelin::CourseFormatChooser</name>
    <message>
        <source>Training Center course</source>
        <translation>Training-Center-Strecke</translation>
    </message>
    <message>
        <source>FIT course</source>
        <translation>FIT-Strecke</translation>
    </message>
    <message>
        <source>Training Center and FIT course</source>
        <translation>Training-Center- und FIT-Strecke</translation>
    </message>
    <message>
        <source>The format &quot;Convert course ...&quot; writes</source>
        <translation>Das Format, das „Strecke konvertieren ...“ schreibt</translation>
    </message>
</context>
<context>
    <name>korvelin::CourseMapWidget</name>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Show the whole course (or double-click the map)</source>
        <translation>Die ganze Strecke zeigen (oder Doppelklick auf die Karte)</translation>
    </message>
    <message>
        <source>No course loaded</source>
        <translation>Keine Strecke geladen</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors</source>
        <translation>Kartendaten © OpenStreetMap-Mitwirkende</translation>
    </message>
    <message>
        <source>Map tiles: %1</source>
        <translation>Kartenkacheln: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n left out</source>
        <translation>
            <numerusform>%n ausgelassen</numerusform>
            <numerusform>%n ausgelassen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>korvelin::CoursePointList</name>
    <message>
        <source>Generic</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Summit</source>
        <translation>Gipfel</translation>
    </message>
    <message>
        <source>Valley</source>
        <translation>Tal</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Wasser</translation>
    </message>
    <message>
        <source>Food</source>
        <translation>Verpflegung</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Gefahr</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>Geradeaus</translation>
    </message>
    <message>
        <source>First Aid</source>
        <translation>Erste Hilfe</translation>
    </message>
    <message>
        <source>4th Category</source>
        <translation>4. Kategorie</translation>
    </message>
    <message>
        <source>3rd Category</source>
        <translation>3. Kategorie</translation>
    </message>
    <message>
        <source>2nd Category</source>
        <translation>2. Kategorie</translation>
    </message>
    <message>
        <source>1st Category</source>
        <translation>1. Kategorie</translation>
    </message>
    <message>
        <source>Hors Category</source>
        <translation>Hors Catégorie</translation>
    </message>
    <message>
        <source>Sprint</source>
        <translation>Sprint</translation>
    </message>
    <message>
        <source>Course point</source>
        <translation>Streckenpunkt</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>On the unit</source>
        <translation>Auf dem Gerät</translation>
    </message>
    <message>
        <source>The name the unit shows: Training Center courses keep 10 characters, FIT courses 15 bytes; a longer name keeps its telling words</source>
        <translation>Der Name, den das Gerät zeigt: Training-Center-Strecken behalten 10 Zeichen, FIT-Strecken 15 Bytes; ein längerer Name behält seine bezeichnenden Wörter</translation>
    </message>
    <message>
        <source>Training Center: %1
FIT: %2</source>
        <translation>Training Center: %1
FIT: %2</translation>
    </message>
</context>
<context>
    <name>korvelin::DeviceSending</name>
    <message>
        <source>%1 at %2</source>
        <translation>%1 unter %2</translation>
    </message>
    <message>
        <source>Korvelin looks for Garmin\GarminDevice.xml on the drives from C: on.</source>
        <translation>Korvelin sucht Garmin\GarminDevice.xml auf den Laufwerken ab C:.</translation>
    </message>
    <message>
        <source>Korvelin looks for Garmin/GarminDevice.xml on the mounted volumes: removable media, the folders in /media and /run/media, and the storages the desktop mounts for units that connect over MTP.</source>
        <translation>Korvelin sucht Garmin/GarminDevice.xml auf den eingehängten Datenträgern: Wechselmedien, den Ordnern in /media und /run/media und den Speichern, die der Desktop für über MTP verbundene Geräte einhängt.</translation>
    </message>
    <message>
        <source>Connect the unit by USB in mass storage mode and wait until the desktop shows it, then try again.</source>
        <translation>Verbinden Sie das Gerät per USB im Massenspeichermodus, warten Sie, bis der Desktop es zeigt, und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>Written to %1:
%2</source>
        <translation>Geschrieben auf %1:
%2</translation>
    </message>
    <message>
        <source>The unit takes the course in when it is disconnected or switched on.</source>
        <translation>Das Gerät übernimmt die Strecke, wenn es getrennt oder eingeschaltet wird.</translation>
    </message>
    <message>
        <source>Course sent to the device</source>
        <translation>Strecke an das Gerät gesendet</translation>
    </message>
    <message>
        <source>No Garmin unit found!</source>
        <translation>Kein Garmin-Gerät gefunden!</translation>
    </message>
    <message>
        <source>Sending to the device failed!</source>
        <translation>Senden an das Gerät fehlgeschlagen!</translation>
    </message>
    <message>
        <source>The course is on the unit&apos;s disk: the unit may now be ejected.</source>
        <translation>Die Strecke ist auf dem Datenträger des Geräts: Das Gerät kann jetzt ausgeworfen werden.</translation>
    </message>
    <message>
        <source>%1 can now be unplugged.</source>
        <translation>%1 kann jetzt abgezogen werden.</translation>
    </message>
    <message>
        <source>Unit ejected</source>
        <translation>Gerät ausgeworfen</translation>
    </message>
    <message>
        <source>Ejecting the unit failed!</source>
        <translation>Das Auswerfen des Geräts ist fehlgeschlagen!</translation>
    </message>
</context>
<context>
    <name>korvelin::FormMain</name>
    <message>
        <source>Whole course: %p%</source>
        <translation>Ganze Strecke: %p%</translation>
    </message>
    <message>
        <source>How far the work on the whole course has come</source>
        <translation>Wie weit die Arbeit an der ganzen Strecke ist</translation>
    </message>
    <message>
        <source>This step: %p%</source>
        <translation>Dieser Schritt: %p%</translation>
    </message>
    <message>
        <source>How far the present step of the work (a stretch being filled in) has come</source>
        <translation>Wie weit der jetzige Arbeitsschritt (ein Abschnitt, der aufgefüllt wird) ist</translation>
    </message>
    <message>
        <source>Load course</source>
        <translation>Strecke laden</translation>
    </message>
    <message>
        <source>Load course ...</source>
        <translation>Strecke laden ...</translation>
    </message>
    <message>
        <source>Load course file ...</source>
        <translation>Streckendatei laden ...</translation>
    </message>
    <message>
        <source>Course:</source>
        <translation>Strecke:</translation>
    </message>
    <message>
        <source>Total increase [m]:</source>
        <translation>Gesamtanstieg [m]:</translation>
    </message>
    <message>
        <source>Total decrease [m]:</source>
        <translation>Gesamtabstieg [m]:</translation>
    </message>
    <message>
        <source>Profile ...</source>
        <translation>Profil ...</translation>
    </message>
    <message>
        <source>Show altitude profile ...</source>
        <translation>Höhenprofil anzeigen ...</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Convert course ...</source>
        <translation>Strecke konvertieren ...</translation>
    </message>
    <message>
        <source>Conversion:</source>
        <translation>Konvertierung:</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Show result</source>
        <translation>Ergebnis anzeigen</translation>
    </message>
    <message>
        <source>Garmin Training Center</source>
        <translation>Garmin Training Center</translation>
    </message>
    <message>
        <source>Open Garmin Training Center ...</source>
        <translation>Garmin Training Center öffnen ...</translation>
    </message>
    <message>
        <source>Excel Export</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>%1 - Korvelin</source>
        <translation>%1 - Korvelin</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file</source>
        <translation>„%1“ ist keine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: no such file</source>
        <translation>„%1“: Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>Korvelin loads one course at a time: only &quot;%1&quot; was loaded.</source>
        <translation>Korvelin lädt eine Strecke auf einmal: nur „%1“ wurde geladen.</translation>
    </message>
    <message>
        <source>Not loaded:
%1

Load them one by one, or convert them all at once with korvelin-convert.</source>
        <translation>Nicht geladen:
%1

Laden Sie sie einzeln, oder konvertieren Sie alle auf einmal mit korvelin-convert.</translation>
    </message>
    <message>
        <source>Load a course first: it is what gets converted.</source>
        <translation>Laden Sie zuerst eine Strecke: sie wird konvertiert.</translation>
    </message>
    <message>
        <source>The course&apos;s folder could not be determined.</source>
        <translation>Der Ordner der Strecke ließ sich nicht bestimmen.</translation>
    </message>
    <message>
        <source>The folder could not be opened:
%1</source>
        <translation>Der Ordner ließ sich nicht öffnen:
%1</translation>
    </message>
    <message>
        <source>It was found but could not be started:
%1</source>
        <translation>Es wurde gefunden, ließ sich aber nicht starten:
%1</translation>
    </message>
    <message>
        <source>Looked for it at:
%1</source>
        <translation>Gesucht unter:
%1</translation>
    </message>
    <message>
        <source>To say where it is, enter the path of &quot;Training Center.exe&quot; in the settings, or set the environment variable %1 or the setting %2.</source>
        <translation>Um anzugeben, wo es ist, tragen Sie den Pfad von „Training Center.exe“ in den Einstellungen ein, oder setzen Sie die Umgebungsvariable %1 oder die Einstellung %2.</translation>
    </message>
    <message>
        <source>Load a course first: the export writes its track points.</source>
        <translation>Laden Sie zuerst eine Strecke: der Export schreibt ihre Trackpunkte.</translation>
    </message>
    <message>
        <source>The workbook was written to:
%1</source>
        <translation>Die Arbeitsmappe wurde geschrieben nach:
%1</translation>
    </message>
    <message>
        <source>Load a course first: its profile is shown.</source>
        <translation>Laden Sie zuerst eine Strecke: ihr Profil wird gezeigt.</translation>
    </message>
    <message>
        <source>Korvelin %1</source>
        <translation>Korvelin %1</translation>
    </message>
    <message>
        <source>Prepares cycling courses for Garmin Training Center: fills in track points so that none lies 50 m or more from the next, smooths the climbs, mends times and keeps every course point in its place.

Ctrl+O load course, Ctrl+S convert, Ctrl+E export, Ctrl+P profile, F1 this note.</source>
        <translation>Bereitet Radstrecken für Garmin Training Center vor: fügt Trackpunkte ein, sodass keiner 50 m oder mehr vom nächsten liegt, glättet die Anstiege, berichtigt Zeiten und lässt jeden Streckenpunkt an seinem Ort.

Strg+O Strecke laden, Strg+S konvertieren, Strg+E exportieren, Strg+P Profil, F1 dieser Hinweis.</translation>
    </message>
    <message>
        <source>Error while reading course! Please check with Garmin Training Center!</source>
        <translation>Fehler beim Lesen der Strecke! Bitte mit Garmin Training Center prüfen!</translation>
    </message>
    <message>
        <source>Converting course failed!</source>
        <translation>Konvertieren der Strecke fehlgeschlagen!</translation>
    </message>
    <message>
        <source>No course loaded !!!</source>
        <translation>Keine Strecke geladen !!!</translation>
    </message>
    <message>
        <source>File not converted !!!</source>
        <translation>Datei nicht konvertiert !!!</translation>
    </message>
    <message>
        <source>Number of trackpoints: </source>
        <translation>Anzahl Trackpunkte: </translation>
    </message>
    <message>
        <source>The workbook could not be written.</source>
        <translation>Die Arbeitsmappe ließ sich nicht schreiben.</translation>
    </message>
    <message>
        <source>Show result in Windows-Explorer failed!</source>
        <translation>Ergebnis im Windows-Explorer anzeigen fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Show result in Windows-Explorer ...</source>
        <translation>Ergebnis im Windows-Explorer anzeigen ...</translation>
    </message>
    <message>
        <source>Export course to Microsoft Excel ...</source>
        <translation>Strecke nach Microsoft Excel exportieren ...</translation>
    </message>
    <message>
        <source>The attempt to open Microsoft Excel failed!
<byte value="xd"/>Check whether the program is installed on your PC.</source>
        <translation>Der Versuch Microsoft Excel zu öffnen ist fehlgeschlagen!
<byte value="xd"/>Überprüfen Sie, ob das Programm auf Ihrem PC installiert ist.</translation>
    </message>
    <message>
        <source>Show result in the file manager failed!</source>
        <translation>Ergebnis im Dateimanager anzeigen fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Show result in the file manager ...</source>
        <translation>Ergebnis im Dateimanager anzeigen ...</translation>
    </message>
    <message>
        <source>Export course to the spreadsheet program ...</source>
        <translation>Strecke in die Tabellenkalkulation exportieren ...</translation>
    </message>
    <message>
        <source>The attempt to open the spreadsheet program failed!
<byte value="xd"/>Check whether a spreadsheet program is installed on your PC.</source>
        <translation>Der Versuch, die Tabellenkalkulation zu öffnen, ist fehlgeschlagen!
<byte value="xd"/>Überprüfen Sie, ob eine Tabellenkalkulation auf Ihrem PC installiert ist.</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Settings ...</source>
        <translation>Einstellungen ...</translation>
    </message>
    <message>
        <source>Units, times, Garmin Training Center, map tiles, language ...</source>
        <translation>Einheiten, Zeiten, Garmin Training Center, Kartenkacheln, Sprache ...</translation>
    </message>
    <message>
        <source>About ...</source>
        <translation>Über Korvelin ...</translation>
    </message>
    <message>
        <source>What Korvelin does, and its keys (F1)</source>
        <translation>Was Korvelin tut, und seine Tasten (F1)</translation>
    </message>
    <message>
        <source>No other folder can be written either.</source>
        <translation>Auch in keinen anderen Ordner lässt sich schreiben.</translation>
    </message>
    <message>
        <source>The course&apos;s folder cannot be written:
%1

The converted course is:
%2</source>
        <translation>In den Ordner der Strecke lässt sich nicht schreiben:
%1

Die konvertierte Strecke ist:
%2</translation>
    </message>
    <message>
        <source>The converted course was written to another folder.</source>
        <translation>Die konvertierte Strecke wurde in einen anderen Ordner geschrieben.</translation>
    </message>
    <message>
        <source>Courses (*.crs *.tcx *.gpx *.fit)|*.crs;*.tcx;*.gpx;*.fit</source>
        <translation>Strecken (*.crs *.tcx *.gpx *.fit)|*.crs;*.tcx;*.gpx;*.fit</translation>
    </message>
    <message>
        <source>Send to device</source>
        <translation>An Gerät senden</translation>
    </message>
    <message>
        <source>Send the converted course to a connected Garmin unit ...</source>
        <translation>Die konvertierte Strecke an ein verbundenes Garmin-Gerät senden ...</translation>
    </message>
    <message>
        <source>Load a course first: it is what gets sent.</source>
        <translation>Laden Sie zuerst eine Strecke: sie wird gesendet.</translation>
    </message>
    <message>
        <source>Total increase [ft]:</source>
        <translation>Gesamtanstieg [ft]:</translation>
    </message>
    <message>
        <source>Total decrease [ft]:</source>
        <translation>Gesamtabstieg [ft]:</translation>
    </message>
    <message>
        <source>Error while reading course!</source>
        <translation>Fehler beim Lesen der Strecke!</translation>
    </message>
    <message>
        <source>Garmin Training Center not found!</source>
        <translation>Garmin Training Center nicht gefunden!</translation>
    </message>
    <message>
        <source>%1 sent to %2</source>
        <translation>%1 gesendet nach %2</translation>
    </message>
    <message>
        <source>not enough memory to convert %1</source>
        <translation>nicht genug Speicher, um %1 zu konvertieren</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Ride the loaded course the other way round</source>
        <translation>Die geladene Strecke in der Gegenrichtung fahren</translation>
    </message>
    <message>
        <source>Load a course first: it is what gets reversed.</source>
        <translation>Laden Sie zuerst eine Strecke: sie wird umgekehrt.</translation>
    </message>
    <message>
        <source>There is not enough memory to reverse the course.</source>
        <translation>Der Speicher reicht nicht, um die Strecke umzukehren.</translation>
    </message>
    <message>
        <source>The course could not be reversed.</source>
        <translation>Die Strecke konnte nicht umgekehrt werden.</translation>
    </message>
    <message>
        <source>Split ...</source>
        <translation>Teilen ...</translation>
    </message>
    <message>
        <source>Split the loaded course into stages, each a course of its own</source>
        <translation>Die geladene Strecke in Etappen teilen, jede eine Strecke für sich</translation>
    </message>
    <message>
        <source>Join ...</source>
        <translation>Anhängen ...</translation>
    </message>
    <message>
        <source>Join another course file after the loaded course</source>
        <translation>Eine weitere Streckendatei an die geladene Strecke anhängen</translation>
    </message>
    <message>
        <source>The stage shown and sent; &quot;Convert course ...&quot; writes every stage</source>
        <translation>Die Etappe, die gezeigt und gesendet wird; „Strecke konvertieren ...“ schreibt jede Etappe</translation>
    </message>
    <message>
        <source>Load a course first: it is what gets split.</source>
        <translation>Laden Sie zuerst eine Strecke: sie wird geteilt.</translation>
    </message>
    <message>
        <source>Stage %1 of %2</source>
        <translation>Etappe %1 von %2</translation>
    </message>
    <message>
        <source>Load a course first: the other courses join after it.</source>
        <translation>Laden Sie zuerst eine Strecke: die anderen Strecken werden an sie angehängt.</translation>
    </message>
    <message>
        <source>There is not enough memory to join the courses.</source>
        <translation>Der Speicher reicht nicht, um die Strecken zu verbinden.</translation>
    </message>
    <message>
        <source>The courses could not be joined.</source>
        <translation>Die Strecken konnten nicht verbunden werden.</translation>
    </message>
    <message>
        <source>Split course</source>
        <translation>Strecke teilen</translation>
    </message>
    <message>
        <source>Every (km):</source>
        <translation>Alle (km):</translation>
    </message>
    <message>
        <source>At the course points ticked:</source>
        <translation>An den angekreuzten Streckenpunkten:</translation>
    </message>
    <message>
        <source>Give a stage length above 0 km.</source>
        <translation>Geben Sie eine Etappenlänge über 0 km an.</translation>
    </message>
    <message>
        <source>There is not enough memory to split the course.</source>
        <translation>Der Speicher reicht nicht, um die Strecke zu teilen.</translation>
    </message>
    <message>
        <source>The course could not be split.</source>
        <translation>Die Strecke konnte nicht geteilt werden.</translation>
    </message>
    <message>
        <source>Slight left</source>
        <translation>Leicht links</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Sharp left</source>
        <translation>Scharf links</translation>
    </message>
    <message>
        <source>Slight right</source>
        <translation>Leicht rechts</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Sharp right</source>
        <translation>Scharf rechts</translation>
    </message>
    <message>
        <source>U-turn</source>
        <translation>Wenden</translation>
    </message>
</context>
<context>
    <name>korvelin::ModulCommonDialog</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>korvelin::NoteText</name>
    <message>
        <source>Layout reformatted to one element per line</source>
        <translation>Aufbau umgestellt auf ein Element pro Zeile</translation>
    </message>
    <message>
        <source>Converted to UTF-8 and laid out one element per line</source>
        <translation>Nach UTF-8 umgewandelt und auf ein Element pro Zeile aufgeteilt</translation>
    </message>
    <message>
        <source>Not laid out, read line by line as it stands: %1</source>
        <translation>Nicht umgestellt, Zeile für Zeile gelesen, wie sie steht: %1</translation>
    </message>
    <message>
        <source>Distances computed from positions for 1 track point</source>
        <translation>Distanzen aus den Positionen berechnet für 1 Trackpunkt</translation>
    </message>
    <message>
        <source>Distances computed from positions for %1 track points</source>
        <translation>Distanzen aus den Positionen berechnet für %1 Trackpunkte</translation>
    </message>
    <message>
        <source>Distances recomputed from positions for 1 track point: the course&apos;s own disagree with them (line %1: %2)</source>
        <translation>Distanzen aus den Positionen neu berechnet für 1 Trackpunkt: die der Strecke passen nicht zu ihnen (Zeile %1: %2)</translation>
    </message>
    <message>
        <source>Distances recomputed from positions for %1 track points: the course&apos;s own disagree with them (line %2: %3)</source>
        <translation>Distanzen aus den Positionen neu berechnet für %1 Trackpunkte: die der Strecke passen nicht zu ihnen (Zeile %2: %3)</translation>
    </message>
    <message>
        <source>%1 stated where the positions are %2 apart</source>
        <translation>%1 angegeben, wo die Positionen %2 auseinander liegen</translation>
    </message>
    <message>
        <source>a track point without a distance</source>
        <translation>ein Trackpunkt ohne Distanz</translation>
    </message>
    <message>
        <source>Altitudes filled in for 1 track point</source>
        <translation>Höhen ergänzt für 1 Trackpunkt</translation>
    </message>
    <message>
        <source>Altitudes filled in for %1 track points</source>
        <translation>Höhen ergänzt für %1 Trackpunkte</translation>
    </message>
    <message>
        <source>1 track point without a position left out</source>
        <translation>1 Trackpunkt ohne Position ausgelassen</translation>
    </message>
    <message>
        <source>%1 track points without a position left out</source>
        <translation>%1 Trackpunkte ohne Position ausgelassen</translation>
    </message>
    <message>
        <source>1 track without any track point with a position left out</source>
        <translation>1 Track ohne Trackpunkt mit Position ausgelassen</translation>
    </message>
    <message>
        <source>%1 tracks without any track point with a position left out</source>
        <translation>%1 Tracks ohne Trackpunkt mit Position ausgelassen</translation>
    </message>
    <message>
        <source>Course point times matched to the track for 1 course point</source>
        <translation>Zeit auf den Track abgestimmt für 1 Streckenpunkt</translation>
    </message>
    <message>
        <source>Course point times matched to the track for %1 course points</source>
        <translation>Zeiten auf den Track abgestimmt für %1 Streckenpunkte</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>1 more track</source>
        <translation>1 weiterer Track</translation>
    </message>
    <message>
        <source>%1 more tracks</source>
        <translation>%1 weitere Tracks</translation>
    </message>
    <message>
        <source>1 more route</source>
        <translation>1 weitere Route</translation>
    </message>
    <message>
        <source>%1 more routes</source>
        <translation>%1 weitere Routen</translation>
    </message>
    <message>
        <source>1 route</source>
        <translation>1 Route</translation>
    </message>
    <message>
        <source>%1 routes</source>
        <translation>%1 Routen</translation>
    </message>
    <message>
        <source>1 point at latitude or longitude 0 left out, which a course reads as no position</source>
        <translation>1 Punkt auf Breite oder Länge 0 ausgelassen, die eine Strecke als keine Position liest</translation>
    </message>
    <message>
        <source>%1 points at latitude or longitude 0 left out, which a course reads as no position</source>
        <translation>%1 Punkte auf Breite oder Länge 0 ausgelassen, die eine Strecke als keine Position liest</translation>
    </message>
    <message>
        <source>Course name cut to %1 characters: &quot;%2&quot;</source>
        <translation>Streckenname auf %1 Zeichen gekürzt: „%2“</translation>
    </message>
    <message>
        <source>Times made from %1 at %2: %3</source>
        <translation>Zeiten ab %1 mit %2 gemacht: %3</translation>
    </message>
    <message>
        <source>the route&apos;s points have no times</source>
        <translation>die Punkte der Route haben keine Zeiten</translation>
    </message>
    <message>
        <source>the track&apos;s points have no times</source>
        <translation>die Punkte des Tracks haben keine Zeiten</translation>
    </message>
    <message>
        <source>1 of the route&apos;s %1 points has no time</source>
        <translation>1 der %1 Punkte der Route hat keine Zeit</translation>
    </message>
    <message>
        <source>%1 of the route&apos;s %2 points have no time</source>
        <translation>%1 der %2 Punkte der Route haben keine Zeit</translation>
    </message>
    <message>
        <source>1 of the track&apos;s %1 points has no time</source>
        <translation>1 der %1 Punkte des Tracks hat keine Zeit</translation>
    </message>
    <message>
        <source>%1 of the track&apos;s %2 points have no time</source>
        <translation>%1 der %2 Punkte des Tracks haben keine Zeit</translation>
    </message>
    <message>
        <source>the route&apos;s times go backwards at line %1</source>
        <translation>die Zeiten der Route laufen rückwärts in Zeile %1</translation>
    </message>
    <message>
        <source>the route&apos;s times go backwards at point %1</source>
        <translation>die Zeiten der Route laufen rückwärts bei Punkt %1</translation>
    </message>
    <message>
        <source>the track&apos;s times go backwards at line %1</source>
        <translation>die Zeiten des Tracks laufen rückwärts in Zeile %1</translation>
    </message>
    <message>
        <source>the track&apos;s times go backwards at point %1</source>
        <translation>die Zeiten des Tracks laufen rückwärts bei Punkt %1</translation>
    </message>
    <message>
        <source>1 waypoint placed on the track as course points</source>
        <translation>1 Wegpunkt als Streckenpunkt auf den Track gesetzt</translation>
    </message>
    <message>
        <source>%1 waypoints placed on the track as course points</source>
        <translation>%1 Wegpunkte als Streckenpunkte auf den Track gesetzt</translation>
    </message>
    <message>
        <source>1 waypoint farther than %1 m from the track left out</source>
        <translation>1 Wegpunkt weiter als %1 m vom Track ausgelassen</translation>
    </message>
    <message>
        <source>%1 waypoints farther than %2 m from the track left out</source>
        <translation>%1 Wegpunkte weiter als %2 m vom Track ausgelassen</translation>
    </message>
    <message>
        <source>Recorded activity made into the course &quot;%1&quot; of one lap (the activity had %2)</source>
        <translation>Aufgezeichnete Aktivität zur Strecke „%1“ mit einer Runde gemacht (die Aktivität hatte %2)</translation>
    </message>
    <message>
        <source>Recorded activity made into the course &quot;%1&quot; of one lap</source>
        <translation>Aufgezeichnete Aktivität zur Strecke „%1“ mit einer Runde gemacht</translation>
    </message>
    <message>
        <source>Lap totals set to the converted track: time %1 (was %2), distance %3 (was %4)</source>
        <translation>Rundensummen nach dem umgewandelten Track gesetzt: Zeit %1 (war %2), Distanz %3 (war %4)</translation>
    </message>
    <message>
        <source>Lap totals set to the converted track: time %1 (was %2)</source>
        <translation>Rundensummen nach dem umgewandelten Track gesetzt: Zeit %1 (war %2)</translation>
    </message>
    <message>
        <source>Lap totals set to the converted track: distance %1 (was %2)</source>
        <translation>Rundensummen nach dem umgewandelten Track gesetzt: Distanz %1 (war %2)</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>unlesbar</translation>
    </message>
    <message>
        <source>1 GPS spike left out at line %1: a position %2 off both neighbours while they lie close together</source>
        <translation>1 GPS-Ausreißer ausgelassen in Zeile %1: eine Position %2 abseits beider Nachbarn, die nahe beieinander liegen</translation>
    </message>
    <message>
        <source>%1 GPS spikes left out, the first at line %2: positions up to %3 off both neighbours while they lie close together</source>
        <translation>%1 GPS-Ausreißer ausgelassen, der erste in Zeile %2: Positionen bis %3 abseits beider Nachbarn, die nahe beieinander liegen</translation>
    </message>
    <message>
        <source>1 position at 0 degrees left out at line %1: a coordinate within 0.000001 of 0 where the neighbours are far from it</source>
        <translation>1 Position bei 0 Grad ausgelassen in Zeile %1: eine Koordinate innerhalb 0,000001 von 0, wo die Nachbarn weit davon liegen</translation>
    </message>
    <message>
        <source>%1 positions at 0 degrees left out, the first at line %2: a coordinate within 0.000001 of 0 where the neighbours are far from it</source>
        <translation>%1 Positionen bei 0 Grad ausgelassen, die erste in Zeile %2: eine Koordinate innerhalb 0,000001 von 0, wo die Nachbarn weit davon liegen</translation>
    </message>
    <message>
        <source>Converted before: every point but the last stands twice in a row, as this program writes them; its points are kept as they are, not doubled again</source>
        <translation>Schon umgewandelt: jeder Punkt außer dem letzten steht zweimal hintereinander, wie dieses Programm sie schreibt; seine Punkte bleiben, wie sie sind, und werden nicht noch einmal verdoppelt</translation>
    </message>
    <message>
        <source>Time before 1900 taken as none for 1 track point (line %1)</source>
        <translation>Zeit vor 1900 als keine genommen für 1 Trackpunkt (Zeile %1)</translation>
    </message>
    <message>
        <source>Times before 1900 taken as none for %1 track points (the first at line %2)</source>
        <translation>Zeiten vor 1900 als keine genommen für %1 Trackpunkte (die erste in Zeile %2)</translation>
    </message>
    <message>
        <source>Road shape of 1 route point used: %1 points</source>
        <translation>Straßenverlauf von 1 Routenpunkt verwendet: %1 Punkte</translation>
    </message>
    <message>
        <source>Road shape of %1 route points used: %2 points</source>
        <translation>Straßenverlauf von %1 Routenpunkten verwendet: %2 Punkte</translation>
    </message>
    <message>
        <source>1 empty or unreadable elevation taken as missing (the first at line %1)</source>
        <translation>1 leere oder unlesbare Höhe als fehlend genommen (die erste in Zeile %1)</translation>
    </message>
    <message>
        <source>%1 empty or unreadable elevations taken as missing (the first at line %2)</source>
        <translation>%1 leere oder unlesbare Höhen als fehlend genommen (die erste in Zeile %2)</translation>
    </message>
    <message>
        <source>all the route&apos;s points have the same time</source>
        <translation>alle Punkte der Route haben dieselbe Zeit</translation>
    </message>
    <message>
        <source>all the track&apos;s points have the same time</source>
        <translation>alle Punkte des Tracks haben dieselbe Zeit</translation>
    </message>
    <message>
        <source>duration %1 → %2: times re-set at %3 km/h where a step took longer than 8.64 s or went backwards</source>
        <translation>Dauer %1 → %2: Zeiten mit %3 km/h neu gesetzt, wo ein Schritt länger als 8,64 s dauerte oder rückwärts lief</translation>
    </message>
    <message>
        <source>Course made from the route%1 of a %2 file: 1 track point</source>
        <translation>Strecke aus der Route%1 einer %2-Datei gemacht: 1 Trackpunkt</translation>
    </message>
    <message>
        <source>Course made from the route%1 of a %2 file: %3 track points</source>
        <translation>Strecke aus der Route%1 einer %2-Datei gemacht: %3 Trackpunkte</translation>
    </message>
    <message>
        <source>Course made from the track%1 of a %2 file: 1 track point</source>
        <translation>Strecke aus dem Track%1 einer %2-Datei gemacht: 1 Trackpunkt</translation>
    </message>
    <message>
        <source>Course made from the track%1 of a %2 file: %3 track points</source>
        <translation>Strecke aus dem Track%1 einer %2-Datei gemacht: %3 Trackpunkte</translation>
    </message>
    <message>
        <source>%1 of the %2 left out</source>
        <translation>%1 aus %2 ausgelassen</translation>
    </message>
    <message>
        <source>The %1 has no elevations: every track point is at 0 m</source>
        <translation>%1 ohne Höhen: jeder Trackpunkt liegt auf 0 m</translation>
    </message>
    <message>
        <source>Times taken from the %1</source>
        <translation>Zeiten aus %1 übernommen</translation>
    </message>
    <message>
        <source>Times taken from the %1; the start time and speed given are not used</source>
        <translation>Zeiten aus %1 übernommen; die angegebene Startzeit und Geschwindigkeit gelten nicht</translation>
    </message>
    <message>
        <source>1 course point placed on the track</source>
        <translation>1 Streckenpunkt auf den Track gesetzt</translation>
    </message>
    <message>
        <source>%1 course points placed on the track</source>
        <translation>%1 Streckenpunkte auf den Track gesetzt</translation>
    </message>
    <message>
        <source>1 course point farther than %1 m from the track left out</source>
        <translation>1 Streckenpunkt weiter als %1 m vom Track ausgelassen</translation>
    </message>
    <message>
        <source>%1 course points farther than %2 m from the track left out</source>
        <translation>%1 Streckenpunkte weiter als %2 m vom Track ausgelassen</translation>
    </message>
    <message>
        <source>1 record without a position left out</source>
        <translation>1 Datensatz ohne Position ausgelassen</translation>
    </message>
    <message>
        <source>%1 records without a position left out</source>
        <translation>%1 Datensätze ohne Position ausgelassen</translation>
    </message>
    <message>
        <source>FIT file</source>
        <translation>FIT-Datei</translation>
    </message>
    <message>
        <source>1 turn cue made from the track&apos;s shape</source>
        <translation>1 Abbiegehinweis aus der Form des Tracks gemacht</translation>
    </message>
    <message>
        <source>%1 turn cues made from the track&apos;s shape</source>
        <translation>%1 Abbiegehinweise aus der Form des Tracks gemacht</translation>
    </message>
    <message>
        <source>Turn cues not made: the course has turn cues of its own</source>
        <translation>Keine Abbiegehinweise gemacht: die Strecke hat eigene</translation>
    </message>
    <message>
        <source>Turn cues not made: the file does not hold exactly one course</source>
        <translation>Keine Abbiegehinweise gemacht: die Datei enthält nicht genau eine Strecke</translation>
    </message>
    <message>
        <source>FIT file %1 of the chain read: those before it have no positioned record</source>
        <translation>FIT-Datei %1 der Kette gelesen: die davor haben keinen Datensatz mit Position</translation>
    </message>
    <message>
        <source>The FIT file ends at byte %1, before the end its header gives: read up to its last whole message</source>
        <translation>Die FIT-Datei endet bei Byte %1, vor dem Ende, das ihr Kopf angibt: gelesen bis zu ihrer letzten ganzen Nachricht</translation>
    </message>
    <message>
        <source>A later FIT file of the chain left out, %1</source>
        <translation>Eine spätere FIT-Datei der Kette ausgelassen, %1</translation>
    </message>
    <message>
        <source>the route&apos;s times stand still over %1 m from %2 to %3</source>
        <translation>die Zeiten der Route stehen still über %1 m von %2 bis %3</translation>
    </message>
    <message>
        <source>the track&apos;s times stand still over %1 m from %2 to %3</source>
        <translation>die Zeiten des Tracks stehen still über %1 m von %2 bis %3</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>point %1</source>
        <translation>Punkt %1</translation>
    </message>
    <message>
        <source>%1; 1 more activity left out</source>
        <translation>%1; 1 weitere Aktivität ausgelassen</translation>
    </message>
    <message>
        <source>%1; %2 more activities left out</source>
        <translation>%1; %2 weitere Aktivitäten ausgelassen</translation>
    </message>
    <message>
        <source>%1; distances counted from its first point, which the activity had at %2 m</source>
        <translation>%1; Distanzen ab ihrem ersten Punkt gezählt, den die Aktivität bei %2 m hatte</translation>
    </message>
    <message>
        <source>%1; its folders left out</source>
        <translation>%1; ihre Ordner ausgelassen</translation>
    </message>
    <message>
        <source>Course point made at the top of 1 climb</source>
        <translation>Streckenpunkt am Gipfel von 1 Steigung gesetzt</translation>
    </message>
    <message>
        <source>Course points made at the tops of %1 climbs</source>
        <translation>Streckenpunkte an den Gipfeln von %1 Steigungen gesetzt</translation>
    </message>
    <message>
        <source>Climb type given to 1 course point of the course&apos;s own at a climb&apos;s top</source>
        <translation>Steigungsart an 1 eigenen Streckenpunkt der Strecke am Gipfel einer Steigung vergeben</translation>
    </message>
    <message>
        <source>Climb types given to %1 course points of the course&apos;s own at climbs&apos; tops</source>
        <translation>Steigungsarten an %1 eigene Streckenpunkte der Strecke an Gipfeln von Steigungen vergeben</translation>
    </message>
    <message>
        <source>No course point made at the climbs&apos; tops: the course gives them no place (more than one course, or several elements on a line where they would go)</source>
        <translation>Kein Streckenpunkt an den Gipfeln der Steigungen gesetzt: die Strecke bietet ihnen keinen Platz (mehr als eine Strecke, oder mehrere Elemente in einer Zeile, wo sie hinkämen)</translation>
    </message>
    <message>
        <source>Heights from terrain tiles for 1 track point</source>
        <translation>Höhen aus Geländekacheln für 1 Trackpunkt</translation>
    </message>
    <message>
        <source>Heights from terrain tiles for %1 track points</source>
        <translation>Höhen aus Geländekacheln für %1 Trackpunkte</translation>
    </message>
    <message>
        <source>No terrain tile for 1 track point, left unchanged (the folder lacks %1)</source>
        <translation>Keine Geländekachel für 1 Trackpunkt, unverändert gelassen (nicht im Ordner: %1)</translation>
    </message>
    <message>
        <source>No terrain tile for %1 track points, left unchanged (the folder lacks %2)</source>
        <translation>Keine Geländekachel für %1 Trackpunkte, unverändert gelassen (nicht im Ordner: %2)</translation>
    </message>
    <message>
        <source>No terrain tile for 1 track point, left unchanged</source>
        <translation>Keine Geländekachel für 1 Trackpunkt, unverändert gelassen</translation>
    </message>
    <message>
        <source>No terrain tile for %1 track points, left unchanged</source>
        <translation>Keine Geländekachel für %1 Trackpunkte, unverändert gelassen</translation>
    </message>
    <message>
        <source>No data in the terrain tiles for 1 track point, left unchanged</source>
        <translation>Keine Daten in den Geländekacheln für 1 Trackpunkt, unverändert gelassen</translation>
    </message>
    <message>
        <source>No data in the terrain tiles for %1 track points, left unchanged</source>
        <translation>Keine Daten in den Geländekacheln für %1 Trackpunkte, unverändert gelassen</translation>
    </message>
</context>
<context>
    <name>korvelin::ProfileRender</name>
    <message>
        <source>Total increase [%1]: %2 - Total decrease [%1]: %3</source>
        <translation>Gesamtanstieg [%1]: %2 - Gesamtabstieg [%1]: %3</translation>
    </message>
    <message>
        <source>Distance: %1 %2</source>
        <translation>Distanz: %1 %2</translation>
    </message>
    <message>
        <source>Altitude: %1 %2</source>
        <translation>Höhe: %1 %2</translation>
    </message>
    <message>
        <source>Course: %1 %2</source>
        <translation>Strecke: %1 %2</translation>
    </message>
    <message>
        <source>Distance [%1]</source>
        <translation>Distanz [%1]</translation>
    </message>
    <message>
        <source>Altitude [%1]</source>
        <translation>Höhe [%1]</translation>
    </message>
    <message>
        <source>No altitude data</source>
        <translation>Keine Höhendaten</translation>
    </message>
    <message>
        <source>Course as read</source>
        <translation>Strecke wie gelesen</translation>
    </message>
    <message>
        <source>Converted, smoothed</source>
        <translation>Konvertiert, geglättet</translation>
    </message>
    <message>
        <source>Cat 4</source>
        <translation>Kat. 4</translation>
    </message>
    <message>
        <source>Cat 3</source>
        <translation>Kat. 3</translation>
    </message>
    <message>
        <source>Cat 2</source>
        <translation>Kat. 2</translation>
    </message>
    <message>
        <source>Cat 1</source>
        <translation>Kat. 1</translation>
    </message>
    <message>
        <source>HC</source>
        <translation>HC</translation>
    </message>
    <message>
        <source>4th Category</source>
        <translation>4. Kategorie</translation>
    </message>
    <message>
        <source>3rd Category</source>
        <translation>3. Kategorie</translation>
    </message>
    <message>
        <source>2nd Category</source>
        <translation>2. Kategorie</translation>
    </message>
    <message>
        <source>1st Category</source>
        <translation>1. Kategorie</translation>
    </message>
    <message>
        <source>Hors Category</source>
        <translation>Hors Catégorie</translation>
    </message>
    <message>
        <source>Uncategorised</source>
        <translation>Ohne Kategorie</translation>
    </message>
    <message>
        <source>Length: %1 %2  Gain: %3 %4</source>
        <translation>Länge: %1 %2  Höhengewinn: %3 %4</translation>
    </message>
    <message>
        <source>Average grade: %1 %  Steepest 100 m: %2 %</source>
        <translation>Mittlere Steigung: %1 %  Steilste 100 m: %2 %</translation>
    </message>
</context>
<context>
    <name>korvelin::ProfileWindow</name>
    <message>
        <source>Save picture ...</source>
        <translation>Bild speichern ...</translation>
    </message>
    <message>
        <source>Korvelin - Profile</source>
        <translation>Korvelin - Profil</translation>
    </message>
    <message>
        <source>Save the profile as a PNG or SVG picture ...</source>
        <translation>Das Profil als PNG- oder SVG-Bild speichern ...</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG picture (*.svg)</source>
        <translation>SVG-Bild (*.svg)</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source> profile</source>
        <translation> Profil</translation>
    </message>
</context>
<context>
    <name>korvelin::QtDeviceQuestions</name>
    <message>
        <source>A course named &quot;%1&quot; is already on %2.</source>
        <translation>Eine Strecke namens „%1“ ist schon auf %2.</translation>
    </message>
    <message>
        <source>Replace it with &quot;%1&quot;, or keep both and send this course under the next free name?</source>
        <translation>Durch „%1“ ersetzen, oder beide behalten und diese Strecke unter dem nächsten freien Namen senden?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Auswerfen</translation>
    </message>
</context>
<context>
    <name>korvelin::QtSalvageQuestion</name>
    <message>
        <source>&quot;%1&quot; is cut short: convert what can be read?</source>
        <translation>&quot;%1&quot; ist abgeschnitten: das Lesbare konvertieren?</translation>
    </message>
    <message>
        <source>%1

The course converted from it ends where the file ends: the rest of the course is missing.</source>
        <translation>%1

Die daraus konvertierte Strecke endet, wo die Datei endet: der Rest der Strecke fehlt.</translation>
    </message>
</context>
<context>
    <name>korvelin::Reason</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>%1: not a course to convert</source>
        <translation>%1: keine Strecke zum Konvertieren</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>is not text</source>
        <translation>ist kein Text</translation>
    </message>
    <message>
        <source>is not Training Center XML</source>
        <translation>ist kein Training-Center-XML</translation>
    </message>
    <message>
        <source>is not a FIT file</source>
        <translation>ist keine FIT-Datei</translation>
    </message>
    <message>
        <source>has no track point with a position</source>
        <translation>hat keinen Trackpunkt mit einer Position</translation>
    </message>
    <message>
        <source>has no length</source>
        <translation>hat keine Länge</translation>
    </message>
    <message>
        <source>the speed for the route&apos;s times must lie above 0 and at most %1 km/h, not %2</source>
        <translation>die Geschwindigkeit für die Zeiten der Route muss über 0 und höchstens bei %1 km/h liegen, nicht bei %2</translation>
    </message>
    <message>
        <source>the corrected time of the track point at line %1 of the converted course falls outside the years 100-9999</source>
        <translation>die berichtigte Zeit des Trackpunkts in Zeile %1 der konvertierten Strecke liegt außerhalb der Jahre 100–9999</translation>
    </message>
    <message>
        <source>&lt;LatitudeDegrees&gt; value %1 lies outside -90..90 degrees</source>
        <translation>&lt;LatitudeDegrees&gt;-Wert %1 liegt außerhalb von -90 bis 90 Grad</translation>
    </message>
    <message>
        <source>altitude %1 m at line %2 of the converted course is out of range</source>
        <translation>die Höhe %1 m in Zeile %2 der konvertierten Strecke liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>the climb totals are out of range</source>
        <translation>die Summen der Anstiege liegen außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>has more than 4,294,967,295 lines</source>
        <translation>hat mehr als 4.294.967.295 Zeilen</translation>
    </message>
    <message>
        <source>the course would need more than 10,000,000 track points (distance %1 m); is the distance corrupt?</source>
        <translation>die Strecke bräuchte mehr als 10.000.000 Trackpunkte (Distanz %1 m); ist die Distanz beschädigt?</translation>
    </message>
    <message>
        <source>time outside the years 100-9999 cannot be written</source>
        <translation>eine Zeit außerhalb der Jahre 100–9999 lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>a time outside the years 100-9999 cannot be written</source>
        <translation>eine Zeit außerhalb der Jahre 100–9999 lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>&lt;time&gt; of the point rounds past the year 9999</source>
        <translation>&lt;time&gt; des Punkts rundet über das Jahr 9999 hinaus</translation>
    </message>
    <message>
        <source>the start time of the route lies outside the years 100-9999</source>
        <translation>die Startzeit der Route liegt außerhalb der Jahre 100–9999</translation>
    </message>
    <message>
        <source>the time made for the point falls after the year 9999</source>
        <translation>die für den Punkt gebildete Zeit liegt nach dem Jahr 9999</translation>
    </message>
    <message>
        <source>takes no courses: its GarminDevice.xml names no folder for FIT or Training Center courses</source>
        <translation>nimmt keine Strecken an: seine GarminDevice.xml nennt keinen Ordner für FIT- oder Training-Center-Strecken</translation>
    </message>
    <message>
        <source>the unit already holds 999 courses named &quot;%1&quot; and its numbered copies</source>
        <translation>das Gerät hat schon 999 Strecken namens „%1“ und ihre nummerierten Kopien</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no file name for the unit</source>
        <translation>„%1“ ist kein Dateiname für das Gerät</translation>
    </message>
    <message>
        <source>the course folder lies outside the unit&apos;s volume &quot;%1&quot;</source>
        <translation>der Streckenordner liegt außerhalb des Datenträgers „%1“ des Geräts</translation>
    </message>
    <message>
        <source>cannot make the course folder on the unit: %1</source>
        <translation>der Streckenordner auf dem Gerät lässt sich nicht anlegen: %1</translation>
    </message>
    <message>
        <source>no course is loaded</source>
        <translation>keine Strecke geladen</translation>
    </message>
    <message>
        <source>the course&apos;s positions lie too far apart to write as FIT</source>
        <translation>die Positionen der Strecke liegen zu weit auseinander, um sie als FIT zu schreiben</translation>
    </message>
    <message>
        <source>the course has no track point to write</source>
        <translation>die Strecke hat keinen Trackpunkt zum Schreiben</translation>
    </message>
    <message>
        <source>a track point&apos;s time lies outside the years FIT can hold (1989-2125)</source>
        <translation>die Zeit eines Trackpunkts liegt außerhalb der Jahre, die FIT fassen kann (1989–2125)</translation>
    </message>
    <message>
        <source>damaged at byte %1: %2</source>
        <translation>beschädigt bei Byte %1: %2</translation>
    </message>
    <message>
        <source>bytes after the end of the FIT file that start no other</source>
        <translation>Bytes nach dem Ende der FIT-Datei, die keine weitere beginnen</translation>
    </message>
    <message>
        <source>the file ends inside its header</source>
        <translation>die Datei endet in ihrem Kopf</translation>
    </message>
    <message>
        <source>the header&apos;s check sum does not match</source>
        <translation>die Prüfsumme des Kopfs stimmt nicht</translation>
    </message>
    <message>
        <source>a message definition runs past the records</source>
        <translation>eine Nachrichtendefinition reicht über die Datensätze hinaus</translation>
    </message>
    <message>
        <source>a message definition names an unknown byte order</source>
        <translation>eine Nachrichtendefinition nennt eine unbekannte Bytereihenfolge</translation>
    </message>
    <message>
        <source>a data message runs past the records</source>
        <translation>eine Datennachricht reicht über die Datensätze hinaus</translation>
    </message>
    <message>
        <source>a data message of local type %1 has no definition</source>
        <translation>eine Datennachricht des lokalen Typs %1 hat keine Definition</translation>
    </message>
    <message>
        <source>the file&apos;s check sum does not match its bytes</source>
        <translation>die Prüfsumme der Datei stimmt nicht mit ihren Bytes überein</translation>
    </message>
    <message>
        <source>is not a device description: %1</source>
        <translation>ist keine Gerätebeschreibung: %1</translation>
    </message>
    <message>
        <source>is not a device description: its root element is not &lt;Device&gt;</source>
        <translation>ist keine Gerätebeschreibung: ihr Wurzelelement ist nicht &lt;Device&gt;</translation>
    </message>
    <message>
        <source>the course folder &quot;%1&quot; it names %2</source>
        <translation>der Streckenordner „%1“, den sie nennt, %2</translation>
    </message>
    <message>
        <source>names no folder</source>
        <translation>nennt keinen Ordner</translation>
    </message>
    <message>
        <source>is not a folder on the unit (an absolute path)</source>
        <translation>ist kein Ordner auf dem Gerät (ein absoluter Pfad)</translation>
    </message>
    <message>
        <source>climbs out of the unit&apos;s folders</source>
        <translation>führt aus den Ordnern des Geräts heraus</translation>
    </message>
    <message>
        <source>is not a folder on the unit (a drive or a stream)</source>
        <translation>ist kein Ordner auf dem Gerät (ein Laufwerk oder ein Datenstrom)</translation>
    </message>
    <message>
        <source>the course file ending &quot;%1&quot; it names is not a file ending</source>
        <translation>die Dateiendung „%1“, die sie nennt, ist keine Dateiendung</translation>
    </message>
    <message>
        <source>write failed</source>
        <translation>Schreiben fehlgeschlagen</translation>
    </message>
    <message>
        <source>not well-formed XML at column %1: %2</source>
        <translation>kein wohlgeformtes XML in Spalte %1: %2</translation>
    </message>
    <message>
        <source>not well-formed XML: %1</source>
        <translation>kein wohlgeformtes XML: %1</translation>
    </message>
    <message>
        <source>%1 has no &quot;%2&quot;</source>
        <translation>%1 hat kein „%2“</translation>
    </message>
    <message>
        <source>%1 %2 value &quot;%3&quot; is not a number</source>
        <translation>%1 %2-Wert „%3“ ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 %2 value %3 lies outside -%4..%4 degrees</source>
        <translation>%1 %2-Wert %3 liegt außerhalb von -%4 bis %4 Grad</translation>
    </message>
    <message>
        <source>&lt;time&gt; value &quot;%1&quot; is not a valid time</source>
        <translation>&lt;time&gt;-Wert „%1“ ist keine gültige Zeit</translation>
    </message>
    <message>
        <source>cannot write the workbook &quot;%1&quot;: %2</source>
        <translation>die Arbeitsmappe „%1“ lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>cannot use the folder &quot;%1&quot; for workbooks: %2</source>
        <translation>der Ordner „%1“ lässt sich nicht für Arbeitsmappen verwenden: %2</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>a whole &lt;Trackpoint&gt; block stands on one line; the course must be written one element per line</source>
        <translation>ein ganzer &lt;Trackpoint&gt;-Block steht in einer Zeile; die Strecke muss ein Element pro Zeile haben</translation>
    </message>
    <message>
        <source>&lt;Trackpoint&gt; block is not closed by &lt;/Trackpoint&gt;</source>
        <translation>&lt;Trackpoint&gt;-Block wird nicht von &lt;/Trackpoint&gt; geschlossen</translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>cannot write %1&quot;%2&quot;: %3</source>
        <translation>%1„%2“ lässt sich nicht schreiben: %3</translation>
    </message>
    <message>
        <source>the workbook </source>
        <translation>die Arbeitsmappe </translation>
    </message>
    <message>
        <source>the picture </source>
        <translation>das Bild </translation>
    </message>
    <message>
        <source>the report </source>
        <translation>der Bericht </translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>die Datei lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>read error</source>
        <translation>Lesefehler</translation>
    </message>
    <message>
        <source>%1 value is empty</source>
        <translation>%1-Wert ist leer</translation>
    </message>
    <message>
        <source>%1 value %2 is not a valid time</source>
        <translation>%1-Wert %2 ist keine gültige Zeit</translation>
    </message>
    <message>
        <source>%1 value %2 is not a number</source>
        <translation>%1-Wert %2 ist keine Zahl</translation>
    </message>
    <message>
        <source>cut short at byte %1: the file ends there, but its header gives it %2 bytes</source>
        <translation>abgeschnitten bei Byte %1: die Datei endet dort, ihr Kopf gibt ihr aber %2 Bytes</translation>
    </message>
    <message>
        <source>cut short at byte %1: nothing follows its header, which gives it %2 bytes</source>
        <translation>abgeschnitten bei Byte %1: auf ihren Kopf, der ihr %2 Bytes gibt, folgt nichts</translation>
    </message>
    <message>
        <source>is a FIT header with no records</source>
        <translation>ist ein FIT-Kopf ohne Datensätze</translation>
    </message>
    <message>
        <source>a FIT field stored outside the messages written</source>
        <translation>ein FIT-Feld außerhalb der geschriebenen Nachrichten gespeichert</translation>
    </message>
    <message>
        <source>the character %1 is not allowed in XML</source>
        <translation>das Zeichen %1 ist in XML nicht erlaubt</translation>
    </message>
    <message>
        <source>the course folder&apos;s name &quot;%1...&quot; is longer than the unit&apos;s file system allows (%2 bytes at most)</source>
        <translation>der Name „%1...“ des Streckenordners ist länger, als das Dateisystem des Geräts erlaubt (höchstens %2 Bytes)</translation>
    </message>
    <message>
        <source>a folder name in the course folder&apos;s path is longer than the unit&apos;s file system allows (%1)</source>
        <translation>ein Ordnername im Pfad des Streckenordners ist länger, als das Dateisystem des Geräts erlaubt (%1)</translation>
    </message>
    <message>
        <source>cannot follow the course folder&apos;s path on the unit: %1</source>
        <translation>dem Pfad des Streckenordners auf dem Gerät lässt sich nicht folgen: %1</translation>
    </message>
    <message>
        <source>cannot write %1&quot;%2&quot;: it has its name, but its folder could not be forced to disk: %3</source>
        <translation>%1„%2“ lässt sich nicht schreiben: die Datei trägt ihren Namen, aber ihr Ordner ließ sich nicht fest auf den Datenträger schreiben: %3</translation>
    </message>
    <message>
        <source>cannot open the folder</source>
        <translation>der Ordner lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>a folder of that name is in the way</source>
        <translation>ein Ordner dieses Namens steht im Weg</translation>
    </message>
    <message>
        <source>cannot create a file in its folder</source>
        <translation>in ihrem Ordner lässt sich keine Datei anlegen</translation>
    </message>
    <message>
        <source>the file is not open</source>
        <translation>die Datei ist nicht offen</translation>
    </message>
    <message>
        <source>no file name given</source>
        <translation>kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>the turn cues&apos; lead must be 0 metres or more, not %1</source>
        <translation>der Vorlauf der Abbiegehinweise muss 0 Meter oder mehr betragen, nicht %1</translation>
    </message>
    <message>
        <source>the folder of terrain tiles &quot;%1&quot; is not a folder</source>
        <translation>der Ordner der Geländekacheln „%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>cannot read the terrain tile &quot;%1&quot;: %2</source>
        <translation>die Geländekachel „%1“ lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>not a terrain tile: %1</source>
        <translation>keine Geländekachel: %1</translation>
    </message>
    <message>
        <source>it holds %1 bytes, not %2 (3 arc-seconds) or %3 (1 arc-second)</source>
        <translation>sie hat %1 Bytes, nicht %2 (3 Bogensekunden) oder %3 (1 Bogensekunde)</translation>
    </message>
    <message>
        <source>the archive holds more than one .hgt file</source>
        <translation>das Archiv enthält mehr als eine .hgt-Datei</translation>
    </message>
    <message>
        <source>the archive holds no .hgt file</source>
        <translation>das Archiv enthält keine .hgt-Datei</translation>
    </message>
    <message>
        <source>the archive&apos;s .hgt file ends early</source>
        <translation>die .hgt-Datei des Archivs endet zu früh</translation>
    </message>
    <message>
        <source>cannot join &quot;%1&quot;: %2</source>
        <translation>kann &quot;%1&quot; nicht anhängen: %2</translation>
    </message>
    <message>
        <source>has no course point named &quot;%1&quot; to split at</source>
        <translation>hat keinen Streckenpunkt namens &quot;%1&quot;, an dem geteilt werden kann</translation>
    </message>
</context>
<context>
    <name>korvelin::SettingsDialog</name>
    <message>
        <source>Start made times at:</source>
        <translation>Gemachte Zeiten beginnen am:</translation>
    </message>
    <message>
        <source>Korvelin - Settings</source>
        <translation>Korvelin - Einstellungen</translation>
    </message>
    <message>
        <source>Kilometres and metres</source>
        <translation>Kilometer und Meter</translation>
    </message>
    <message>
        <source>Miles and feet</source>
        <translation>Meilen und Fuß</translation>
    </message>
    <message>
        <source>Times that run backwards or jump are re-set at this speed, and a GPX route without times of its own is timed at it. %1 km/h is the usual pace.</source>
        <translation>Zeiten, die rückwärts laufen oder springen, werden mit dieser Geschwindigkeit neu gesetzt, und eine GPX-Route ohne eigene Zeiten erhält Zeiten mit ihr. %1 km/h ist das übliche Tempo.</translation>
    </message>
    <message>
        <source>Unticked: the GPX&apos;s own time, else 2000-01-01 00:00 UTC.</source>
        <translation>Nicht angehakt: die eigene Zeit der GPX-Datei, sonst 2000-01-01 00:00 UTC.</translation>
    </message>
    <message>
        <source>Looked for where it is usually installed</source>
        <translation>Gesucht, wo es üblicherweise installiert ist</translation>
    </message>
    <message>
        <source>Choose ...</source>
        <translation>Wählen ...</translation>
    </message>
    <message>
        <source>Empty: the map is an outline and Korvelin asks no server for anything. With a server, only the tiles shown are fetched, and they are kept for a week; follow the server&apos;s usage policy.</source>
        <translation>Leer: die Karte zeigt nur den Umriss, und Korvelin fragt keinen Server. Mit einem Server werden nur die gezeigten Kacheln geholt und eine Woche lang aufbewahrt; beachten Sie die Nutzungsbedingungen des Servers.</translation>
    </message>
    <message>
        <source>The system&apos;s language</source>
        <translation>Die Sprache des Systems</translation>
    </message>
    <message>
        <source>Units:</source>
        <translation>Einheiten:</translation>
    </message>
    <message>
        <source>Speed of set times:</source>
        <translation>Geschwindigkeit gesetzter Zeiten:</translation>
    </message>
    <message>
        <source>Garmin Training Center:</source>
        <translation>Garmin Training Center:</translation>
    </message>
    <message>
        <source>Map tiles (URL):</source>
        <translation>Kartenkacheln (URL):</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Where is Garmin Training Center?</source>
        <translation>Wo ist Garmin Training Center?</translation>
    </message>
    <message>
        <source>Programs (*.exe);;All files (*)</source>
        <translation>Programme (*.exe);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>This build of Korvelin has no network support: the map is an outline.</source>
        <translation>Diese Ausgabe von Korvelin hat keine Netzwerkunterstützung: die Karte zeigt nur den Umriss.</translation>
    </message>
    <message>
        <source>FIT courses: only the basic course point types</source>
        <translation>FIT-Strecken: nur die einfachen Arten von Streckenpunkten</translation>
    </message>
    <message>
        <source>For units that draw the newer types wrongly: a sharp right is written as a right, a rest area as generic. Training Center courses always hold their own types.</source>
        <translation>Für Geräte, die die neueren Arten falsch zeichnen: ein scharfes Rechts wird als Rechts geschrieben, ein Rastplatz als allgemein. Training-Center-Strecken enthalten immer ihre eigenen Arten.</translation>
    </message>
    <message>
        <source>Make turn cues where the course has none</source>
        <translation>Abbiegehinweise machen, wo die Strecke keine hat</translation>
    </message>
    <message>
        <source>A course point at each sharp turn of the track (a junction, not a bend), for a course without turn cues of its own.</source>
        <translation>Ein Streckenpunkt an jeder scharfen Abbiegung des Tracks (einer Kreuzung, nicht einer Kurve), für eine Strecke ohne eigene Abbiegehinweise.</translation>
    </message>
    <message>
        <source>Each turn cue stands this far before its turn, so that the unit&apos;s alert comes in time.</source>
        <translation>Jeder Abbiegehinweis steht so weit vor seiner Abbiegung, damit das Gerät rechtzeitig meldet.</translation>
    </message>
    <message>
        <source>Turn cues ahead of the turn:</source>
        <translation>Abbiegehinweise vor der Abbiegung:</translation>
    </message>
    <message>
        <source>Find climbs and mark their tops</source>
        <translation>Steigungen finden und ihre Gipfel markieren</translation>
    </message>
    <message>
        <source>The profile shades the climbs by category, the map and the summary show them, and the converted course gets a course point at the top of each (&quot;Cat1 7km&quot;, &quot;HC 18km 6%&quot;).</source>
        <translation>Das Profil hinterlegt die Steigungen farbig nach Kategorie, Karte und Zusammenfassung zeigen sie, und die umgewandelte Strecke erhält am Gipfel jeder Steigung einen Streckenpunkt („Cat1 7km“, „HC 18km 6%“).</translation>
    </message>
    <message>
        <source>Climbs:</source>
        <translation>Steigungen:</translation>
    </message>
    <message>
        <source>Take every track point&apos;s height from the tiles</source>
        <translation>Die Höhe jedes Trackpunkts aus den Kacheln nehmen</translation>
    </message>
    <message>
        <source>No heights from terrain tiles</source>
        <translation>Keine Höhen aus Geländekacheln</translation>
    </message>
    <message>
        <source>SRTM tiles (N46E007.hgt, also zipped) give the track points without a height the ground&apos;s height. Empty: no heights from terrain tiles.</source>
        <translation>SRTM-Kacheln (N46E007.hgt, auch gezippt) geben den Trackpunkten ohne Höhe die Höhe des Geländes. Leer: keine Höhen aus Geländekacheln.</translation>
    </message>
    <message>
        <source>For a recorded ride whose barometer drifted.</source>
        <translation>Für eine aufgezeichnete Fahrt, deren Barometer abgedriftet ist.</translation>
    </message>
    <message>
        <source>Terrain tiles (folder):</source>
        <translation>Geländekacheln (Ordner):</translation>
    </message>
    <message>
        <source>Where are the terrain tiles?</source>
        <translation>Wo sind die Geländekacheln?</translation>
    </message>
</context>
<context>
    <name>korvelin::SummaryText</name>
    <message>
        <source>distance: %1</source>
        <translation>Distanz: %1</translation>
    </message>
    <message>
        <source>duration: %1</source>
        <translation>Dauer: %1</translation>
    </message>
    <message>
        <source>track points: %1</source>
        <translation>Trackpunkte: %1</translation>
    </message>
    <message>
        <source>course points: %1</source>
        <translation>Streckenpunkte: %1</translation>
    </message>
    <message>
        <source>climb: %1</source>
        <translation>Anstieg: %1</translation>
    </message>
    <message>
        <source>descent: %1</source>
        <translation>Abstieg: %1</translation>
    </message>
    <message>
        <source>uncategorised</source>
        <translation>ohne Kategorie</translation>
    </message>
    <message>
        <source>climbs: %1</source>
        <translation>Steigungen: %1</translation>
    </message>
</context>
<context>
    <name>korvelin::UnitChoiceDialog</name>
    <message>
        <source>Send to device</source>
        <translation>An Gerät senden</translation>
    </message>
    <message>
        <source>Several Garmin units are connected. Send the course to:</source>
        <translation>Mehrere Garmin-Geräte sind verbunden. Die Strecke senden an:</translation>
    </message>
</context>
<context>
    <name>korvelin::UnitEject</name>
    <message>
        <source>%1 could not be started.</source>
        <translation>%1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 s.</source>
        <translation>%1 wurde nicht innerhalb von %2 s fertig.</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 ist abgestürzt.</translation>
    </message>
    <message>
        <source>%1 ended with exit status %2.</source>
        <translation>%1 endete mit dem Exit-Status %2.</translation>
    </message>
    <message>
        <source>This desktop offers no way to eject %1.</source>
        <translation>Dieser Desktop bietet keinen Weg, %1 auszuwerfen.</translation>
    </message>
</context>
</TS>
