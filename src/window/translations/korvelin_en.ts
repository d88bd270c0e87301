<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>korvelin::CourseFormatChooser</name>
    <message>
        <source>Training Center course</source>
        <translation>Training Center course</translation>
    </message>
    <message>
        <source>FIT course</source>
        <translation>FIT course</translation>
    </message>
    <message>
        <source>Training Center and FIT course</source>
        <translation>Training Center and FIT course</translation>
    </message>
    <message>
        <source>The format &quot;Convert course ...&quot; writes</source>
        <translation>The format &quot;Convert course ...&quot; writes</translation>
    </message>
</context>
<context>
    <name>korvelin::CourseMapWidget</name>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Show the whole course (or double-click the map)</source>
        <translation>Show the whole course (or double-click the map)</translation>
    </message>
    <message>
        <source>No course loaded</source>
        <translation>No course loaded</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors</source>
        <translation>Map data © OpenStreetMap contributors</translation>
    </message>
    <message>
        <source>Map tiles: %1</source>
        <translation>Map tiles: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n left out</source>
        <translation>
            <numerusform>%n left out</numerusform>
            <numerusform>%n left out</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>korvelin::CoursePointList</name>
    <message>
        <source>Generic</source>
        <translation>Generic</translation>
    </message>
    <message>
        <source>Summit</source>
        <translation>Summit</translation>
    </message>
    <message>
        <source>Valley</source>
        <translation>Valley</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Food</source>
        <translation>Food</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Danger</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>Straight</translation>
    </message>
    <message>
        <source>First Aid</source>
        <translation>First Aid</translation>
    </message>
    <message>
        <source>4th Category</source>
        <translation>4th Category</translation>
    </message>
    <message>
        <source>3rd Category</source>
        <translation>3rd Category</translation>
    </message>
    <message>
        <source>2nd Category</source>
        <translation>2nd Category</translation>
    </message>
    <message>
        <source>1st Category</source>
        <translation>1st Category</translation>
    </message>
    <message>
        <source>Hors Category</source>
        <translation>Hors Category</translation>
    </message>
    <message>
        <source>Sprint</source>
        <translation>Sprint</translation>
    </message>
    <message>
        <source>Course point</source>
        <translation>Course point</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>On the unit</source>
        <translation>On the unit</translation>
    </message>
    <message>
        <source>The name the unit shows: Training Center courses keep 10 characters, FIT courses 15 bytes; a longer name keeps its telling words</source>
        <translation>The name the unit shows: Training Center courses keep 10 characters, FIT courses 15 bytes; a longer name keeps its telling words</translation>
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
        <translation>%1 at %2</translation>
    </message>
    <message>
        <source>Korvelin looks for Garmin\GarminDevice.xml on the drives from C: on.</source>
        <translation>Korvelin looks for Garmin\GarminDevice.xml on the drives from C: on.</translation>
    </message>
    <message>
        <source>Korvelin looks for Garmin/GarminDevice.xml on the mounted volumes: removable media, the folders in /media and /run/media, and the storages the desktop mounts for units that connect over MTP.</source>
        <translation>Korvelin looks for Garmin/GarminDevice.xml on the mounted volumes: removable media, the folders in /media and /run/media, and the storages the desktop mounts for units that connect over MTP.</translation>
    </message>
    <message>
        <source>Connect the unit by USB in mass storage mode and wait until the desktop shows it, then try again.</source>
        <translation>Connect the unit by USB in mass storage mode and wait until the desktop shows it, then try again.</translation>
    </message>
    <message>
        <source>Written to %1:
%2</source>
        <translation>Written to %1:
%2</translation>
    </message>
    <message>
        <source>The unit takes the course in when it is disconnected or switched on.</source>
        <translation>The unit takes the course in when it is disconnected or switched on.</translation>
    </message>
    <message>
        <source>Course sent to the device</source>
        <translation>Course sent to the device</translation>
    </message>
    <message>
        <source>No Garmin unit found!</source>
        <translation>No Garmin unit found!</translation>
    </message>
    <message>
        <source>Sending to the device failed!</source>
        <translation>Sending to the device failed!</translation>
    </message>
    <message>
        <source>The course is on the unit&apos;s disk: the unit may now be ejected.</source>
        <translation>The course is on the unit&apos;s disk: the unit may now be ejected.</translation>
    </message>
    <message>
        <source>%1 can now be unplugged.</source>
        <translation>%1 can now be unplugged.</translation>
    </message>
    <message>
        <source>Unit ejected</source>
        <translation>Unit ejected</translation>
    </message>
    <message>
        <source>Ejecting the unit failed!</source>
        <translation>Ejecting the unit failed!</translation>
    </message>
</context>
<context>
    <name>korvelin::FormMain</name>
    <message>
        <source>Whole course: %p%</source>
        <translation>Whole course: %p%</translation>
    </message>
    <message>
        <source>How far the work on the whole course has come</source>
        <translation>How far the work on the whole course has come</translation>
    </message>
    <message>
        <source>This step: %p%</source>
        <translation>This step: %p%</translation>
    </message>
    <message>
        <source>How far the present step of the work (a stretch being filled in) has come</source>
        <translation>How far the present step of the work (a stretch being filled in) has come</translation>
    </message>
    <message>
        <source>Load course</source>
        <translation>Load course</translation>
    </message>
    <message>
        <source>Load course ...</source>
        <translation>Load course ...</translation>
    </message>
    <message>
        <source>Load course file ...</source>
        <translation>Load course file ...</translation>
    </message>
    <message>
        <source>Course:</source>
        <translation>Course:</translation>
    </message>
    <message>
        <source>Total increase [m]:</source>
        <translation>Total increase [m]:</translation>
    </message>
    <message>
        <source>Total decrease [m]:</source>
        <translation>Total decrease [m]:</translation>
    </message>
    <message>
        <source>Profile ...</source>
        <translation>Profile ...</translation>
    </message>
    <message>
        <source>Show altitude profile ...</source>
        <translation>Show altitude profile ...</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Convert course ...</source>
        <translation>Convert course ...</translation>
    </message>
    <message>
        <source>Conversion:</source>
        <translation>Conversion:</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Show result</source>
        <translation>Show result</translation>
    </message>
    <message>
        <source>Garmin Training Center</source>
        <translation>Garmin Training Center</translation>
    </message>
    <message>
        <source>Open Garmin Training Center ...</source>
        <translation>Open Garmin Training Center ...</translation>
    </message>
    <message>
        <source>Excel Export</source>
        <translation>Excel Export</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>%1 - Korvelin</source>
        <translation>%1 - Korvelin</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file</source>
        <translation>&quot;%1&quot; is not a file</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: no such file</source>
        <translation>&quot;%1&quot;: no such file</translation>
    </message>
    <message>
        <source>Korvelin loads one course at a time: only &quot;%1&quot; was loaded.</source>
        <translation>Korvelin loads one course at a time: only &quot;%1&quot; was loaded.</translation>
    </message>
    <message>
        <source>Not loaded:
%1

Load them one by one, or convert them all at once with korvelin-convert.</source>
        <translation>Not loaded:
%1

Load them one by one, or convert them all at once with korvelin-convert.</translation>
    </message>
    <message>
        <source>Load a course first: it is what gets converted.</source>
        <translation>Load a course first: it is what gets converted.</translation>
    </message>
    <message>
        <source>The course&apos;s folder could not be determined.</source>
        <translation>The course&apos;s folder could not be determined.</translation>
    </message>
    <message>
        <source>The folder could not be opened:
%1</source>
        <translation>The folder could not be opened:
%1</translation>
    </message>
    <message>
        <source>It was found but could not be started:
%1</source>
        <translation>It was found but could not be started:
%1</translation>
    </message>
    <message>
        <source>Looked for it at:
%1</source>
        <translation>Looked for it at:
%1</translation>
    </message>
    <message>
        <source>To say where it is, enter the path of &quot;Training Center.exe&quot; in the settings, or set the environment variable %1 or the setting %2.</source>
        <translation>To say where it is, enter the path of &quot;Training Center.exe&quot; in the settings, or set the environment variable %1 or the setting %2.</translation>
    </message>
    <message>
        <source>Load a course first: the export writes its track points.</source>
        <translation>Load a course first: the export writes its track points.</translation>
    </message>
    <message>
        <source>The workbook was written to:
%1</source>
        <translation>The workbook was written to:
%1</translation>
    </message>
    <message>
        <source>Load a course first: its profile is shown.</source>
        <translation>Load a course first: its profile is shown.</translation>
    </message>
    <message>
        <source>Korvelin %1</source>
        <translation>Korvelin %1</translation>
    </message>
    <message>
        <source>Prepares cycling courses for Garmin Training Center: fills in track points so that none lies 50 m or more from the next, smooths the climbs, mends times and keeps every course point in its place.

Ctrl+O load course, Ctrl+S convert, Ctrl+E export, Ctrl+P profile, F1 this note.</source>
        <translation>Prepares cycling courses for Garmin Training Center: fills in track points so that none lies 50 m or more from the next, smooths the climbs, mends times and keeps every course point in its place.

Ctrl+O load course, Ctrl+S convert, Ctrl+E export, Ctrl+P profile, F1 this note.</translation>
    </message>
    <message>
        <source>Error while reading course! Please check with Garmin Training Center!</source>
        <translation>Error while reading course! Please check with Garmin Training Center!</translation>
    </message>
    <message>
        <source>Converting course failed!</source>
        <translation>Converting course failed!</translation>
    </message>
    <message>
        <source>No course loaded !!!</source>
        <translation>No course loaded !!!</translation>
    </message>
    <message>
        <source>File not converted !!!</source>
        <translation>File not converted !!!</translation>
    </message>
    <message>
        <source>Number of trackpoints: </source>
        <translation>Number of trackpoints: </translation>
    </message>
    <message>
        <source>The workbook could not be written.</source>
        <translation>The workbook could not be written.</translation>
    </message>
    <message>
        <source>Show result in Windows-Explorer failed!</source>
        <translation>Show result in Windows-Explorer failed!</translation>
    </message>
    <message>
        <source>Show result in Windows-Explorer ...</source>
        <translation>Show result in Windows-Explorer ...</translation>
    </message>
    <message>
        <source>Export course to Microsoft Excel ...</source>
        <translation>Export course to Microsoft Excel ...</translation>
    </message>
    <message>
        <source>The attempt to open Microsoft Excel failed!
<byte value="xd"/>Check whether the program is installed on your PC.</source>
        <translation>The attempt to open Microsoft Excel failed!
<byte value="xd"/>Check whether the program is installed on your PC.</translation>
    </message>
    <message>
        <source>Show result in the file manager failed!</source>
        <translation>Show result in the file manager failed!</translation>
    </message>
    <message>
        <source>Show result in the file manager ...</source>
        <translation>Show result in the file manager ...</translation>
    </message>
    <message>
        <source>Export course to the spreadsheet program ...</source>
        <translation>Export course to the spreadsheet program ...</translation>
    </message>
    <message>
        <source>The attempt to open the spreadsheet program failed!
<byte value="xd"/>Check whether a spreadsheet program is installed on your PC.</source>
        <translation>The attempt to open the spreadsheet program failed!
<byte value="xd"/>Check whether a spreadsheet program is installed on your PC.</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Settings ...</source>
        <translation>Settings ...</translation>
    </message>
    <message>
        <source>Units, times, Garmin Training Center, map tiles, language ...</source>
        <translation>Units, times, Garmin Training Center, map tiles, language ...</translation>
    </message>
    <message>
        <source>About ...</source>
        <translation>About ...</translation>
    </message>
    <message>
        <source>What Korvelin does, and its keys (F1)</source>
        <translation>What Korvelin does, and its keys (F1)</translation>
    </message>
    <message>
        <source>No other folder can be written either.</source>
        <translation>No other folder can be written either.</translation>
    </message>
    <message>
        <source>The course&apos;s folder cannot be written:
%1

The converted course is:
%2</source>
        <translation>The course&apos;s folder cannot be written:
%1

The converted course is:
%2</translation>
    </message>
    <message>
        <source>The converted course was written to another folder.</source>
        <translation>The converted course was written to another folder.</translation>
    </message>
    <message>
        <source>Courses (*.crs *.tcx *.gpx *.fit)|*.crs;*.tcx;*.gpx;*.fit</source>
        <translation>Courses (*.crs *.tcx *.gpx *.fit)|*.crs;*.tcx;*.gpx;*.fit</translation>
    </message>
    <message>
        <source>Send to device</source>
        <translation>Send to device</translation>
    </message>
    <message>
        <source>Send the converted course to a connected Garmin unit ...</source>
        <translation>Send the converted course to a connected Garmin unit ...</translation>
    </message>
    <message>
        <source>Load a course first: it is what gets sent.</source>
        <translation>Load a course first: it is what gets sent.</translation>
    </message>
    <message>
        <source>Total increase [ft]:</source>
        <translation>Total increase [ft]:</translation>
    </message>
    <message>
        <source>Total decrease [ft]:</source>
        <translation>Total decrease [ft]:</translation>
    </message>
    <message>
        <source>Error while reading course!</source>
        <translation>Error while reading course!</translation>
    </message>
    <message>
        <source>Garmin Training Center not found!</source>
        <translation>Garmin Training Center not found!</translation>
    </message>
    <message>
        <source>%1 sent to %2</source>
        <translation>%1 sent to %2</translation>
    </message>
    <message>
        <source>not enough memory to convert %1</source>
        <translation>not enough memory to convert %1</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Ride the loaded course the other way round</source>
        <translation>Ride the loaded course the other way round</translation>
    </message>
    <message>
        <source>Load a course first: it is what gets reversed.</source>
        <translation>Load a course first: it is what gets reversed.</translation>
    </message>
    <message>
        <source>There is not enough memory to reverse the course.</source>
        <translation>There is not enough memory to reverse the course.</translation>
    </message>
    <message>
        <source>The course could not be reversed.</source>
        <translation>The course could not be reversed.</translation>
    </message>
    <message>
        <source>Split ...</source>
        <translation>Split ...</translation>
    </message>
    <message>
        <source>Split the loaded course into stages, each a course of its own</source>
        <translation>Split the loaded course into stages, each a course of its own</translation>
    </message>
    <message>
        <source>Join ...</source>
        <translation>Join ...</translation>
    </message>
    <message>
        <source>Join another course file after the loaded course</source>
        <translation>Join another course file after the loaded course</translation>
    </message>
    <message>
        <source>The stage shown and sent; &quot;Convert course ...&quot; writes every stage</source>
        <translation>The stage shown and sent; &quot;Convert course ...&quot; writes every stage</translation>
    </message>
    <message>
        <source>Load a course first: it is what gets split.</source>
        <translation>Load a course first: it is what gets split.</translation>
    </message>
    <message>
        <source>Stage %1 of %2</source>
        <translation>Stage %1 of %2</translation>
    </message>
    <message>
        <source>Load a course first: the other courses join after it.</source>
        <translation>Load a course first: the other courses join after it.</translation>
    </message>
    <message>
        <source>There is not enough memory to join the courses.</source>
        <translation>There is not enough memory to join the courses.</translation>
    </message>
    <message>
        <source>The courses could not be joined.</source>
        <translation>The courses could not be joined.</translation>
    </message>
    <message>
        <source>Split course</source>
        <translation>Split course</translation>
    </message>
    <message>
        <source>Every (km):</source>
        <translation>Every (km):</translation>
    </message>
    <message>
        <source>At the course points ticked:</source>
        <translation>At the course points ticked:</translation>
    </message>
    <message>
        <source>Give a stage length above 0 km.</source>
        <translation>Give a stage length above 0 km.</translation>
    </message>
    <message>
        <source>There is not enough memory to split the course.</source>
        <translation>There is not enough memory to split the course.</translation>
    </message>
    <message>
        <source>The course could not be split.</source>
        <translation>The course could not be split.</translation>
    </message>
    <message>
        <source>Slight left</source>
        <translation>Slight left</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Sharp left</source>
        <translation>Sharp left</translation>
    </message>
    <message>
        <source>Slight right</source>
        <translation>Slight right</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Sharp right</source>
        <translation>Sharp right</translation>
    </message>
    <message>
        <source>U-turn</source>
        <translation>U-turn</translation>
    </message>
</context>
<context>
    <name>korvelin::ModulCommonDialog</name>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>korvelin::NoteText</name>
    <message>
        <source>Layout reformatted to one element per line</source>
        <translation>Layout reformatted to one element per line</translation>
    </message>
    <message>
        <source>Converted to UTF-8 and laid out one element per line</source>
        <translation>Converted to UTF-8 and laid out one element per line</translation>
    </message>
    <message>
        <source>Not laid out, read line by line as it stands: %1</source>
        <translation>Not laid out, read line by line as it stands: %1</translation>
    </message>
    <message>
        <source>Distances computed from positions for 1 track point</source>
        <translation>Distances computed from positions for 1 track point</translation>
    </message>
    <message>
        <source>Distances computed from positions for %1 track points</source>
        <translation>Distances computed from positions for %1 track points</translation>
    </message>
    <message>
        <source>Distances recomputed from positions for 1 track point: the course&apos;s own disagree with them (line %1: %2)</source>
        <translation>Distances recomputed from positions for 1 track point: the course&apos;s own disagree with them (line %1: %2)</translation>
    </message>
    <message>
        <source>Distances recomputed from positions for %1 track points: the course&apos;s own disagree with them (line %2: %3)</source>
        <translation>Distances recomputed from positions for %1 track points: the course&apos;s own disagree with them (line %2: %3)</translation>
    </message>
    <message>
        <source>%1 stated where the positions are %2 apart</source>
        <translation>%1 stated where the positions are %2 apart</translation>
    </message>
    <message>
        <source>a track point without a distance</source>
        <translation>a track point without a distance</translation>
    </message>
    <message>
        <source>Altitudes filled in for 1 track point</source>
        <translation>Altitudes filled in for 1 track point</translation>
    </message>
    <message>
        <source>Altitudes filled in for %1 track points</source>
        <translation>Altitudes filled in for %1 track points</translation>
    </message>
    <message>
        <source>1 track point without a position left out</source>
        <translation>1 track point without a position left out</translation>
    </message>
    <message>
        <source>%1 track points without a position left out</source>
        <translation>%1 track points without a position left out</translation>
    </message>
    <message>
        <source>1 track without any track point with a position left out</source>
        <translation>1 track without any track point with a position left out</translation>
    </message>
    <message>
        <source>%1 tracks without any track point with a position left out</source>
        <translation>%1 tracks without any track point with a position left out</translation>
    </message>
    <message>
        <source>Course point times matched to the track for 1 course point</source>
        <translation>Course point times matched to the track for 1 course point</translation>
    </message>
    <message>
        <source>Course point times matched to the track for %1 course points</source>
        <translation>Course point times matched to the track for %1 course points</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>1 more track</source>
        <translation>1 more track</translation>
    </message>
    <message>
        <source>%1 more tracks</source>
        <translation>%1 more tracks</translation>
    </message>
    <message>
        <source>1 more route</source>
        <translation>1 more route</translation>
    </message>
    <message>
        <source>%1 more routes</source>
        <translation>%1 more routes</translation>
    </message>
    <message>
        <source>1 route</source>
        <translation>1 route</translation>
    </message>
    <message>
        <source>%1 routes</source>
        <translation>%1 routes</translation>
    </message>
    <message>
        <source>1 point at latitude or longitude 0 left out, which a course reads as no position</source>
        <translation>1 point at latitude or longitude 0 left out, which a course reads as no position</translation>
    </message>
    <message>
        <source>%1 points at latitude or longitude 0 left out, which a course reads as no position</source>
        <translation>%1 points at latitude or longitude 0 left out, which a course reads as no position</translation>
    </message>
    <message>
        <source>Course name cut to %1 characters: &quot;%2&quot;</source>
        <translation>Course name cut to %1 characters: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Times made from %1 at %2: %3</source>
        <translation>Times made from %1 at %2: %3</translation>
    </message>
    <message>
        <source>the route&apos;s points have no times</source>
        <translation>the route&apos;s points have no times</translation>
    </message>
    <message>
        <source>the track&apos;s points have no times</source>
        <translation>the track&apos;s points have no times</translation>
    </message>
    <message>
        <source>1 of the route&apos;s %1 points has no time</source>
        <translation>1 of the route&apos;s %1 points has no time</translation>
    </message>
    <message>
        <source>%1 of the route&apos;s %2 points have no time</source>
        <translation>%1 of the route&apos;s %2 points have no time</translation>
    </message>
    <message>
        <source>1 of the track&apos;s %1 points has no time</source>
        <translation>1 of the track&apos;s %1 points has no time</translation>
    </message>
    <message>
        <source>%1 of the track&apos;s %2 points have no time</source>
        <translation>%1 of the track&apos;s %2 points have no time</translation>
    </message>
    <message>
        <source>the route&apos;s times go backwards at line %1</source>
        <translation>the route&apos;s times go backwards at line %1</translation>
    </message>
    <message>
        <source>the route&apos;s times go backwards at point %1</source>
        <translation>the route&apos;s times go backwards at point %1</translation>
    </message>
    <message>
        <source>the track&apos;s times go backwards at line %1</source>
        <translation>the track&apos;s times go backwards at line %1</translation>
    </message>
    <message>
        <source>the track&apos;s times go backwards at point %1</source>
        <translation>the track&apos;s times go backwards at point %1</translation>
    </message>
    <message>
        <source>1 waypoint placed on the track as course points</source>
        <translation>1 waypoint placed on the track as course points</translation>
    </message>
    <message>
        <source>%1 waypoints placed on the track as course points</source>
        <translation>%1 waypoints placed on the track as course points</translation>
    </message>
    <message>
        <source>1 waypoint farther than %1 m from the track left out</source>
        <translation>1 waypoint farther than %1 m from the track left out</translation>
    </message>
    <message>
        <source>%1 waypoints farther than %2 m from the track left out</source>
        <translation>%1 waypoints farther than %2 m from the track left out</translation>
    </message>
    <message>
        <source>Recorded activity made into the course &quot;%1&quot; of one lap (the activity had %2)</source>
        <translation>Recorded activity made into the course &quot;%1&quot; of one lap (the activity had %2)</translation>
    </message>
    <message>
        <source>Recorded activity made into the course &quot;%1&quot; of one lap</source>
        <translation>Recorded activity made into the course &quot;%1&quot; of one lap</translation>
    </message>
    <message>
        <source>Lap totals set to the converted track: time %1 (was %2), distance %3 (was %4)</source>
        <translation>Lap totals set to the converted track: time %1 (was %2), distance %3 (was %4)</translation>
    </message>
    <message>
        <source>Lap totals set to the converted track: time %1 (was %2)</source>
        <translation>Lap totals set to the converted track: time %1 (was %2)</translation>
    </message>
    <message>
        <source>Lap totals set to the converted track: distance %1 (was %2)</source>
        <translation>Lap totals set to the converted track: distance %1 (was %2)</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>1 GPS spike left out at line %1: a position %2 off both neighbours while they lie close together</source>
        <translation>1 GPS spike left out at line %1: a position %2 off both neighbours while they lie close together</translation>
    </message>
    <message>
        <source>%1 GPS spikes left out, the first at line %2: positions up to %3 off both neighbours while they lie close together</source>
        <translation>%1 GPS spikes left out, the first at line %2: positions up to %3 off both neighbours while they lie close together</translation>
    </message>
    <message>
        <source>1 position at 0 degrees left out at line %1: a coordinate within 0.000001 of 0 where the neighbours are far from it</source>
        <translation>1 position at 0 degrees left out at line %1: a coordinate within 0.000001 of 0 where the neighbours are far from it</translation>
    </message>
    <message>
        <source>%1 positions at 0 degrees left out, the first at line %2: a coordinate within 0.000001 of 0 where the neighbours are far from it</source>
        <translation>%1 positions at 0 degrees left out, the first at line %2: a coordinate within 0.000001 of 0 where the neighbours are far from it</translation>
    </message>
    <message>
        <source>Converted before: every point but the last stands twice in a row, as this program writes them; its points are kept as they are, not doubled again</source>
        <translation>Converted before: every point but the last stands twice in a row, as this program writes them; its points are kept as they are, not doubled again</translation>
    </message>
    <message>
        <source>Time before 1900 taken as none for 1 track point (line %1)</source>
        <translation>Time before 1900 taken as none for 1 track point (line %1)</translation>
    </message>
    <message>
        <source>Times before 1900 taken as none for %1 track points (the first at line %2)</source>
        <translation>Times before 1900 taken as none for %1 track points (the first at line %2)</translation>
    </message>
    <message>
        <source>Road shape of 1 route point used: %1 points</source>
        <translation>Road shape of 1 route point used: %1 points</translation>
    </message>
    <message>
        <source>Road shape of %1 route points used: %2 points</source>
        <translation>Road shape of %1 route points used: %2 points</translation>
    </message>
    <message>
        <source>1 empty or unreadable elevation taken as missing (the first at line %1)</source>
        <translation>1 empty or unreadable elevation taken as missing (the first at line %1)</translation>
    </message>
    <message>
        <source>%1 empty or unreadable elevations taken as missing (the first at line %2)</source>
        <translation>%1 empty or unreadable elevations taken as missing (the first at line %2)</translation>
    </message>
    <message>
        <source>all the route&apos;s points have the same time</source>
        <translation>all the route&apos;s points have the same time</translation>
    </message>
    <message>
        <source>all the track&apos;s points have the same time</source>
        <translation>all the track&apos;s points have the same time</translation>
    </message>
    <message>
        <source>duration %1 → %2: times re-set at %3 km/h where a step took longer than 8.64 s or went backwards</source>
        <translation>duration %1 → %2: times re-set at %3 km/h where a step took longer than 8.64 s or went backwards</translation>
    </message>
    <message>
        <source>Course made from the route%1 of a %2 file: 1 track point</source>
        <translation>Course made from the route%1 of a %2 file: 1 track point</translation>
    </message>
    <message>
        <source>Course made from the route%1 of a %2 file: %3 track points</source>
        <translation>Course made from the route%1 of a %2 file: %3 track points</translation>
    </message>
    <message>
        <source>Course made from the track%1 of a %2 file: 1 track point</source>
        <translation>Course made from the track%1 of a %2 file: 1 track point</translation>
    </message>
    <message>
        <source>Course made from the track%1 of a %2 file: %3 track points</source>
        <translation>Course made from the track%1 of a %2 file: %3 track points</translation>
    </message>
    <message>
        <source>%1 of the %2 left out</source>
        <translation>%1 of the %2 left out</translation>
    </message>
    <message>
        <source>The %1 has no elevations: every track point is at 0 m</source>
        <translation>The %1 has no elevations: every track point is at 0 m</translation>
    </message>
    <message>
        <source>Times taken from the %1</source>
        <translation>Times taken from the %1</translation>
    </message>
    <message>
        <source>Times taken from the %1; the start time and speed given are not used</source>
        <translation>Times taken from the %1; the start time and speed given are not used</translation>
    </message>
    <message>
        <source>1 course point placed on the track</source>
        <translation>1 course point placed on the track</translation>
    </message>
    <message>
        <source>%1 course points placed on the track</source>
        <translation>%1 course points placed on the track</translation>
    </message>
    <message>
        <source>1 course point farther than %1 m from the track left out</source>
        <translation>1 course point farther than %1 m from the track left out</translation>
    </message>
    <message>
        <source>%1 course points farther than %2 m from the track left out</source>
        <translation>%1 course points farther than %2 m from the track left out</translation>
    </message>
    <message>
        <source>1 record without a position left out</source>
        <translation>1 record without a position left out</translation>
    </message>
    <message>
        <source>%1 records without a position left out</source>
        <translation>%1 records without a position left out</translation>
    </message>
    <message>
        <source>FIT file</source>
        <translation>FIT file</translation>
    </message>
    <message>
        <source>1 turn cue made from the track&apos;s shape</source>
        <translation>1 turn cue made from the track&apos;s shape</translation>
    </message>
    <message>
        <source>%1 turn cues made from the track&apos;s shape</source>
        <translation>%1 turn cues made from the track&apos;s shape</translation>
    </message>
    <message>
        <source>Turn cues not made: the course has turn cues of its own</source>
        <translation>Turn cues not made: the course has turn cues of its own</translation>
    </message>
    <message>
        <source>Turn cues not made: the file does not hold exactly one course</source>
        <translation>Turn cues not made: the file does not hold exactly one course</translation>
    </message>
    <message>
        <source>FIT file %1 of the chain read: those before it have no positioned record</source>
        <translation>FIT file %1 of the chain read: those before it have no positioned record</translation>
    </message>
    <message>
        <source>The FIT file ends at byte %1, before the end its header gives: read up to its last whole message</source>
        <translation>The FIT file ends at byte %1, before the end its header gives: read up to its last whole message</translation>
    </message>
    <message>
        <source>A later FIT file of the chain left out, %1</source>
        <translation>A later FIT file of the chain left out, %1</translation>
    </message>
    <message>
        <source>the route&apos;s times stand still over %1 m from %2 to %3</source>
        <translation>the route&apos;s times stand still over %1 m from %2 to %3</translation>
    </message>
    <message>
        <source>the track&apos;s times stand still over %1 m from %2 to %3</source>
        <translation>the track&apos;s times stand still over %1 m from %2 to %3</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>point %1</source>
        <translation>point %1</translation>
    </message>
    <message>
        <source>%1; 1 more activity left out</source>
        <translation>%1; 1 more activity left out</translation>
    </message>
    <message>
        <source>%1; %2 more activities left out</source>
        <translation>%1; %2 more activities left out</translation>
    </message>
    <message>
        <source>%1; distances counted from its first point, which the activity had at %2 m</source>
        <translation>%1; distances counted from its first point, which the activity had at %2 m</translation>
    </message>
    <message>
        <source>%1; its folders left out</source>
        <translation>%1; its folders left out</translation>
    </message>
    <message>
        <source>Course point made at the top of 1 climb</source>
        <translation>Course point made at the top of 1 climb</translation>
    </message>
    <message>
        <source>Course points made at the tops of %1 climbs</source>
        <translation>Course points made at the tops of %1 climbs</translation>
    </message>
    <message>
        <source>Climb type given to 1 course point of the course&apos;s own at a climb&apos;s top</source>
        <translation>Climb type given to 1 course point of the course&apos;s own at a climb&apos;s top</translation>
    </message>
    <message>
        <source>Climb types given to %1 course points of the course&apos;s own at climbs&apos; tops</source>
        <translation>Climb types given to %1 course points of the course&apos;s own at climbs&apos; tops</translation>
    </message>
    <message>
        <source>No course point made at the climbs&apos; tops: the course gives them no place (more than one course, or several elements on a line where they would go)</source>
        <translation>No course point made at the climbs&apos; tops: the course gives them no place (more than one course, or several elements on a line where they would go)</translation>
    </message>
    <message>
        <source>Heights from terrain tiles for 1 track point</source>
        <translation>Heights from terrain tiles for 1 track point</translation>
    </message>
    <message>
        <source>Heights from terrain tiles for %1 track points</source>
        <translation>Heights from terrain tiles for %1 track points</translation>
    </message>
    <message>
        <source>No terrain tile for 1 track point, left unchanged (the folder lacks %1)</source>
        <translation>No terrain tile for 1 track point, left unchanged (the folder lacks %1)</translation>
    </message>
    <message>
        <source>No terrain tile for %1 track points, left unchanged (the folder lacks %2)</source>
        <translation>No terrain tile for %1 track points, left unchanged (the folder lacks %2)</translation>
    </message>
    <message>
        <source>No terrain tile for 1 track point, left unchanged</source>
        <translation>No terrain tile for 1 track point, left unchanged</translation>
    </message>
    <message>
        <source>No terrain tile for %1 track points, left unchanged</source>
        <translation>No terrain tile for %1 track points, left unchanged</translation>
    </message>
    <message>
        <source>No data in the terrain tiles for 1 track point, left unchanged</source>
        <translation>No data in the terrain tiles for 1 track point, left unchanged</translation>
    </message>
    <message>
        <source>No data in the terrain tiles for %1 track points, left unchanged</source>
        <translation>No data in the terrain tiles for %1 track points, left unchanged</translation>
    </message>
</context>
<context>
    <name>korvelin::ProfileRender</name>
    <message>
        <source>Total increase [%1]: %2 - Total decrease [%1]: %3</source>
        <translation>Total increase [%1]: %2 - Total decrease [%1]: %3</translation>
    </message>
    <message>
        <source>Distance: %1 %2</source>
        <translation>Distance: %1 %2</translation>
    </message>
    <message>
        <source>Altitude: %1 %2</source>
        <translation>Altitude: %1 %2</translation>
    </message>
    <message>
        <source>Course: %1 %2</source>
        <translation>Course: %1 %2</translation>
    </message>
    <message>
        <source>Distance [%1]</source>
        <translation>Distance [%1]</translation>
    </message>
    <message>
        <source>Altitude [%1]</source>
        <translation>Altitude [%1]</translation>
    </message>
    <message>
        <source>No altitude data</source>
        <translation>No altitude data</translation>
    </message>
    <message>
        <source>Course as read</source>
        <translation>Course as read</translation>
    </message>
    <message>
        <source>Converted, smoothed</source>
        <translation>Converted, smoothed</translation>
    </message>
    <message>
        <source>Cat 4</source>
        <translation>Cat 4</translation>
    </message>
    <message>
        <source>Cat 3</source>
        <translation>Cat 3</translation>
    </message>
    <message>
        <source>Cat 2</source>
        <translation>Cat 2</translation>
    </message>
    <message>
        <source>Cat 1</source>
        <translation>Cat 1</translation>
    </message>
    <message>
        <source>HC</source>
        <translation>HC</translation>
    </message>
    <message>
        <source>4th Category</source>
        <translation>4th Category</translation>
    </message>
    <message>
        <source>3rd Category</source>
        <translation>3rd Category</translation>
    </message>
    <message>
        <source>2nd Category</source>
        <translation>2nd Category</translation>
    </message>
    <message>
        <source>1st Category</source>
        <translation>1st Category</translation>
    </message>
    <message>
        <source>Hors Category</source>
        <translation>Hors Category</translation>
    </message>
    <message>
        <source>Uncategorised</source>
        <translation>Uncategorised</translation>
    </message>
    <message>
        <source>Length: %1 %2  Gain: %3 %4</source>
        <translation>Length: %1 %2  Gain: %3 %4</translation>
    </message>
    <message>
        <source>Average grade: %1 %  Steepest 100 m: %2 %</source>
        <translation>Average grade: %1 %  Steepest 100 m: %2 %</translation>
    </message>
</context>
<context>
    <name>korvelin::ProfileWindow</name>
    <message>
        <source>Save picture ...</source>
        <translation>Save picture ...</translation>
    </message>
    <message>
        <source>Korvelin - Profile</source>
        <translation>Korvelin - Profile</translation>
    </message>
    <message>
        <source>Save the profile as a PNG or SVG picture ...</source>
        <translation>Save the profile as a PNG or SVG picture ...</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>SVG picture (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>profile</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source> profile</source>
        <translation> profile</translation>
    </message>
</context>
<context>
    <name>korvelin::QtDeviceQuestions</name>
    <message>
        <source>A course named &quot;%1&quot; is already on %2.</source>
        <translation>A course named &quot;%1&quot; is already on %2.</translation>
    </message>
    <message>
        <source>Replace it with &quot;%1&quot;, or keep both and send this course under the next free name?</source>
        <translation>Replace it with &quot;%1&quot;, or keep both and send this course under the next free name?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>Keep both</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Eject</translation>
    </message>
</context>
<context>
    <name>korvelin::QtSalvageQuestion</name>
    <message>
        <source>&quot;%1&quot; is cut short: convert what can be read?</source>
        <translation>&quot;%1&quot; is cut short: convert what can be read?</translation>
    </message>
    <message>
        <source>%1

The course converted from it ends where the file ends: the rest of the course is missing.</source>
        <translation>%1

The course converted from it ends where the file ends: the rest of the course is missing.</translation>
    </message>
</context>
<context>
    <name>korvelin::Reason</name>
    <message>
        <source>line %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1: not a course to convert</source>
        <translation>%1: not a course to convert</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>is empty</translation>
    </message>
    <message>
        <source>is not text</source>
        <translation>is not text</translation>
    </message>
    <message>
        <source>is not Training Center XML</source>
        <translation>is not Training Center XML</translation>
    </message>
    <message>
        <source>is not a FIT file</source>
        <translation>is not a FIT file</translation>
    </message>
    <message>
        <source>has no track point with a position</source>
        <translation>has no track point with a position</translation>
    </message>
    <message>
        <source>has no length</source>
        <translation>has no length</translation>
    </message>
    <message>
        <source>the speed for the route&apos;s times must lie above 0 and at most %1 km/h, not %2</source>
        <translation>the speed for the route&apos;s times must lie above 0 and at most %1 km/h, not %2</translation>
    </message>
    <message>
        <source>the corrected time of the track point at line %1 of the converted course falls outside the years 100-9999</source>
        <translation>the corrected time of the track point at line %1 of the converted course falls outside the years 100-9999</translation>
    </message>
    <message>
        <source>&lt;LatitudeDegrees&gt; value %1 lies outside -90..90 degrees</source>
        <translation>&lt;LatitudeDegrees&gt; value %1 lies outside -90..90 degrees</translation>
    </message>
    <message>
        <source>altitude %1 m at line %2 of the converted course is out of range</source>
        <translation>altitude %1 m at line %2 of the converted course is out of range</translation>
    </message>
    <message>
        <source>the climb totals are out of range</source>
        <translation>the climb totals are out of range</translation>
    </message>
    <message>
        <source>has more than 4,294,967,295 lines</source>
        <translation>has more than 4,294,967,295 lines</translation>
    </message>
    <message>
        <source>the course would need more than 10,000,000 track points (distance %1 m); is the distance corrupt?</source>
        <translation>the course would need more than 10,000,000 track points (distance %1 m); is the distance corrupt?</translation>
    </message>
    <message>
        <source>time outside the years 100-9999 cannot be written</source>
        <translation>time outside the years 100-9999 cannot be written</translation>
    </message>
    <message>
        <source>a time outside the years 100-9999 cannot be written</source>
        <translation>a time outside the years 100-9999 cannot be written</translation>
    </message>
    <message>
        <source>&lt;time&gt; of the point rounds past the year 9999</source>
        <translation>&lt;time&gt; of the point rounds past the year 9999</translation>
    </message>
    <message>
        <source>the start time of the route lies outside the years 100-9999</source>
        <translation>the start time of the route lies outside the years 100-9999</translation>
    </message>
    <message>
        <source>the time made for the point falls after the year 9999</source>
        <translation>the time made for the point falls after the year 9999</translation>
    </message>
    <message>
        <source>takes no courses: its GarminDevice.xml names no folder for FIT or Training Center courses</source>
        <translation>takes no courses: its GarminDevice.xml names no folder for FIT or Training Center courses</translation>
    </message>
    <message>
        <source>the unit already holds 999 courses named &quot;%1&quot; and its numbered copies</source>
        <translation>the unit already holds 999 courses named &quot;%1&quot; and its numbered copies</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no file name for the unit</source>
        <translation>&quot;%1&quot; is no file name for the unit</translation>
    </message>
    <message>
        <source>the course folder lies outside the unit&apos;s volume &quot;%1&quot;</source>
        <translation>the course folder lies outside the unit&apos;s volume &quot;%1&quot;</translation>
    </message>
    <message>
        <source>cannot make the course folder on the unit: %1</source>
        <translation>cannot make the course folder on the unit: %1</translation>
    </message>
    <message>
        <source>no course is loaded</source>
        <translation>no course is loaded</translation>
    </message>
    <message>
        <source>the course&apos;s positions lie too far apart to write as FIT</source>
        <translation>the course&apos;s positions lie too far apart to write as FIT</translation>
    </message>
    <message>
        <source>the course has no track point to write</source>
        <translation>the course has no track point to write</translation>
    </message>
    <message>
        <source>a track point&apos;s time lies outside the years FIT can hold (1989-2125)</source>
        <translation>a track point&apos;s time lies outside the years FIT can hold (1989-2125)</translation>
    </message>
    <message>
        <source>damaged at byte %1: %2</source>
        <translation>damaged at byte %1: %2</translation>
    </message>
    <message>
        <source>bytes after the end of the FIT file that start no other</source>
        <translation>bytes after the end of the FIT file that start no other</translation>
    </message>
    <message>
        <source>the file ends inside its header</source>
        <translation>the file ends inside its header</translation>
    </message>
    <message>
        <source>the header&apos;s check sum does not match</source>
        <translation>the header&apos;s check sum does not match</translation>
    </message>
    <message>
        <source>a message definition runs past the records</source>
        <translation>a message definition runs past the records</translation>
    </message>
    <message>
        <source>a message definition names an unknown byte order</source>
        <translation>a message definition names an unknown byte order</translation>
    </message>
    <message>
        <source>a data message runs past the records</source>
        <translation>a data message runs past the records</translation>
    </message>
    <message>
        <source>a data message of local type %1 has no definition</source>
        <translation>a data message of local type %1 has no definition</translation>
    </message>
    <message>
        <source>the file&apos;s check sum does not match its bytes</source>
        <translation>the file&apos;s check sum does not match its bytes</translation>
    </message>
    <message>
        <source>is not a device description: %1</source>
        <translation>is not a device description: %1</translation>
    </message>
    <message>
        <source>is not a device description: its root element is not &lt;Device&gt;</source>
        <translation>is not a device description: its root element is not &lt;Device&gt;</translation>
    </message>
    <message>
        <source>the course folder &quot;%1&quot; it names %2</source>
        <translation>the course folder &quot;%1&quot; it names %2</translation>
    </message>
    <message>
        <source>names no folder</source>
        <translation>names no folder</translation>
    </message>
    <message>
        <source>is not a folder on the unit (an absolute path)</source>
        <translation>is not a folder on the unit (an absolute path)</translation>
    </message>
    <message>
        <source>climbs out of the unit&apos;s folders</source>
        <translation>climbs out of the unit&apos;s folders</translation>
    </message>
    <message>
        <source>is not a folder on the unit (a drive or a stream)</source>
        <translation>is not a folder on the unit (a drive or a stream)</translation>
    </message>
    <message>
        <source>the course file ending &quot;%1&quot; it names is not a file ending</source>
        <translation>the course file ending &quot;%1&quot; it names is not a file ending</translation>
    </message>
    <message>
        <source>write failed</source>
        <translation>write failed</translation>
    </message>
    <message>
        <source>not well-formed XML at column %1: %2</source>
        <translation>not well-formed XML at column %1: %2</translation>
    </message>
    <message>
        <source>not well-formed XML: %1</source>
        <translation>not well-formed XML: %1</translation>
    </message>
    <message>
        <source>%1 has no &quot;%2&quot;</source>
        <translation>%1 has no &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 %2 value &quot;%3&quot; is not a number</source>
        <translation>%1 %2 value &quot;%3&quot; is not a number</translation>
    </message>
    <message>
        <source>%1 %2 value %3 lies outside -%4..%4 degrees</source>
        <translation>%1 %2 value %3 lies outside -%4..%4 degrees</translation>
    </message>
    <message>
        <source>&lt;time&gt; value &quot;%1&quot; is not a valid time</source>
        <translation>&lt;time&gt; value &quot;%1&quot; is not a valid time</translation>
    </message>
    <message>
        <source>cannot write the workbook &quot;%1&quot;: %2</source>
        <translation>cannot write the workbook &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>cannot use the folder &quot;%1&quot; for workbooks: %2</source>
        <translation>cannot use the folder &quot;%1&quot; for workbooks: %2</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>a whole &lt;Trackpoint&gt; block stands on one line; the course must be written one element per line</source>
        <translation>a whole &lt;Trackpoint&gt; block stands on one line; the course must be written one element per line</translation>
    </message>
    <message>
        <source>&lt;Trackpoint&gt; block is not closed by &lt;/Trackpoint&gt;</source>
        <translation>&lt;Trackpoint&gt; block is not closed by &lt;/Trackpoint&gt;</translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;: %2</source>
        <translation>cannot read &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>cannot write %1&quot;%2&quot;: %3</source>
        <translation>cannot write %1&quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>the workbook </source>
        <translation>the workbook </translation>
    </message>
    <message>
        <source>the picture </source>
        <translation>the picture </translation>
    </message>
    <message>
        <source>the report </source>
        <translation>the report </translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>cannot open the file</translation>
    </message>
    <message>
        <source>read error</source>
        <translation>read error</translation>
    </message>
    <message>
        <source>%1 value is empty</source>
        <translation>%1 value is empty</translation>
    </message>
    <message>
        <source>%1 value %2 is not a valid time</source>
        <translation>%1 value %2 is not a valid time</translation>
    </message>
    <message>
        <source>%1 value %2 is not a number</source>
        <translation>%1 value %2 is not a number</translation>
    </message>
    <message>
        <source>cut short at byte %1: the file ends there, but its header gives it %2 bytes</source>
        <translation>cut short at byte %1: the file ends there, but its header gives it %2 bytes</translation>
    </message>
    <message>
        <source>cut short at byte %1: nothing follows its header, which gives it %2 bytes</source>
        <translation>cut short at byte %1: nothing follows its header, which gives it %2 bytes</translation>
    </message>
    <message>
        <source>is a FIT header with no records</source>
        <translation>is a FIT header with no records</translation>
    </message>
    <message>
        <source>a FIT field stored outside the messages written</source>
        <translation>a FIT field stored outside the messages written</translation>
    </message>
    <message>
        <source>the character %1 is not allowed in XML</source>
        <translation>the character %1 is not allowed in XML</translation>
    </message>
    <message>
        <source>the course folder&apos;s name &quot;%1...&quot; is longer than the unit&apos;s file system allows (%2 bytes at most)</source>
        <translation>the course folder&apos;s name &quot;%1...&quot; is longer than the unit&apos;s file system allows (%2 bytes at most)</translation>
    </message>
    <message>
        <source>a folder name in the course folder&apos;s path is longer than the unit&apos;s file system allows (%1)</source>
        <translation>a folder name in the course folder&apos;s path is longer than the unit&apos;s file system allows (%1)</translation>
    </message>
    <message>
        <source>cannot follow the course folder&apos;s path on the unit: %1</source>
        <translation>cannot follow the course folder&apos;s path on the unit: %1</translation>
    </message>
    <message>
        <source>cannot write %1&quot;%2&quot;: it has its name, but its folder could not be forced to disk: %3</source>
        <translation>cannot write %1&quot;%2&quot;: it has its name, but its folder could not be forced to disk: %3</translation>
    </message>
    <message>
        <source>cannot open the folder</source>
        <translation>cannot open the folder</translation>
    </message>
    <message>
        <source>a folder of that name is in the way</source>
        <translation>a folder of that name is in the way</translation>
    </message>
    <message>
        <source>cannot create a file in its folder</source>
        <translation>cannot create a file in its folder</translation>
    </message>
    <message>
        <source>the file is not open</source>
        <translation>the file is not open</translation>
    </message>
    <message>
        <source>no file name given</source>
        <translation>no file name given</translation>
    </message>
    <message>
        <source>the turn cues&apos; lead must be 0 metres or more, not %1</source>
        <translation>the turn cues&apos; lead must be 0 metres or more, not %1</translation>
    </message>
    <message>
        <source>the folder of terrain tiles &quot;%1&quot; is not a folder</source>
        <translation>the folder of terrain tiles &quot;%1&quot; is not a folder</translation>
    </message>
    <message>
        <source>cannot read the terrain tile &quot;%1&quot;: %2</source>
        <translation>cannot read the terrain tile &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>not a terrain tile: %1</source>
        <translation>not a terrain tile: %1</translation>
    </message>
    <message>
        <source>it holds %1 bytes, not %2 (3 arc-seconds) or %3 (1 arc-second)</source>
        <translation>it holds %1 bytes, not %2 (3 arc-seconds) or %3 (1 arc-second)</translation>
    </message>
    <message>
        <source>the archive holds more than one .hgt file</source>
        <translation>the archive holds more than one .hgt file</translation>
    </message>
    <message>
        <source>the archive holds no .hgt file</source>
        <translation>the archive holds no .hgt file</translation>
    </message>
    <message>
        <source>the archive&apos;s .hgt file ends early</source>
        <translation>the archive&apos;s .hgt file ends early</translation>
    </message>
    <message>
        <source>cannot join &quot;%1&quot;: %2</source>
        <translation>cannot join &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>has no course point named &quot;%1&quot; to split at</source>
        <translation>has no course point named &quot;%1&quot; to split at</translation>
    </message>
</context>
<context>
    <name>korvelin::SettingsDialog</name>
    <message>
        <source>Start made times at:</source>
        <translation>Start made times at:</translation>
    </message>
    <message>
        <source>Korvelin - Settings</source>
        <translation>Korvelin - Settings</translation>
    </message>
    <message>
        <source>Kilometres and metres</source>
        <translation>Kilometres and metres</translation>
    </message>
    <message>
        <source>Miles and feet</source>
        <translation>Miles and feet</translation>
    </message>
    <message>
        <source>Times that run backwards or jump are re-set at this speed, and a GPX route without times of its own is timed at it. %1 km/h is the usual pace.</source>
        <translation>Times that run backwards or jump are re-set at this speed, and a GPX route without times of its own is timed at it. %1 km/h is the usual pace.</translation>
    </message>
    <message>
        <source>Unticked: the GPX&apos;s own time, else 2000-01-01 00:00 UTC.</source>
        <translation>Unticked: the GPX&apos;s own time, else 2000-01-01 00:00 UTC.</translation>
    </message>
    <message>
        <source>Looked for where it is usually installed</source>
        <translation>Looked for where it is usually installed</translation>
    </message>
    <message>
        <source>Choose ...</source>
        <translation>Choose ...</translation>
    </message>
    <message>
        <source>Empty: the map is an outline and Korvelin asks no server for anything. With a server, only the tiles shown are fetched, and they are kept for a week; follow the server&apos;s usage policy.</source>
        <translation>Empty: the map is an outline and Korvelin asks no server for anything. With a server, only the tiles shown are fetched, and they are kept for a week; follow the server&apos;s usage policy.</translation>
    </message>
    <message>
        <source>The system&apos;s language</source>
        <translation>The system&apos;s language</translation>
    </message>
    <message>
        <source>Units:</source>
        <translation>Units:</translation>
    </message>
    <message>
        <source>Speed of set times:</source>
        <translation>Speed of set times:</translation>
    </message>
    <message>
        <source>Garmin Training Center:</source>
        <translation>Garmin Training Center:</translation>
    </message>
    <message>
        <source>Map tiles (URL):</source>
        <translation>Map tiles (URL):</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Where is Garmin Training Center?</source>
        <translation>Where is Garmin Training Center?</translation>
    </message>
    <message>
        <source>Programs (*.exe);;All files (*)</source>
        <translation>Programs (*.exe);;All files (*)</translation>
    </message>
    <message>
        <source>This build of Korvelin has no network support: the map is an outline.</source>
        <translation>This build of Korvelin has no network support: the map is an outline.</translation>
    </message>
    <message>
        <source>FIT courses: only the basic course point types</source>
        <translation>FIT courses: only the basic course point types</translation>
    </message>
    <message>
        <source>For units that draw the newer types wrongly: a sharp right is written as a right, a rest area as generic. Training Center courses always hold their own types.</source>
        <translation>For units that draw the newer types wrongly: a sharp right is written as a right, a rest area as generic. Training Center courses always hold their own types.</translation>
    </message>
    <message>
        <source>Make turn cues where the course has none</source>
        <translation>Make turn cues where the course has none</translation>
    </message>
    <message>
        <source>A course point at each sharp turn of the track (a junction, not a bend), for a course without turn cues of its own.</source>
        <translation>A course point at each sharp turn of the track (a junction, not a bend), for a course without turn cues of its own.</translation>
    </message>
    <message>
        <source>Each turn cue stands this far before its turn, so that the unit&apos;s alert comes in time.</source>
        <translation>Each turn cue stands this far before its turn, so that the unit&apos;s alert comes in time.</translation>
    </message>
    <message>
        <source>Turn cues ahead of the turn:</source>
        <translation>Turn cues ahead of the turn:</translation>
    </message>
    <message>
        <source>Find climbs and mark their tops</source>
        <translation>Find climbs and mark their tops</translation>
    </message>
    <message>
        <source>The profile shades the climbs by category, the map and the summary show them, and the converted course gets a course point at the top of each (&quot;Cat1 7km&quot;, &quot;HC 18km 6%&quot;).</source>
        <translation>The profile shades the climbs by category, the map and the summary show them, and the converted course gets a course point at the top of each (&quot;Cat1 7km&quot;, &quot;HC 18km 6%&quot;).</translation>
    </message>
    <message>
        <source>Climbs:</source>
        <translation>Climbs:</translation>
    </message>
    <message>
        <source>Take every track point&apos;s height from the tiles</source>
        <translation>Take every track point&apos;s height from the tiles</translation>
    </message>
    <message>
        <source>No heights from terrain tiles</source>
        <translation>No heights from terrain tiles</translation>
    </message>
    <message>
        <source>SRTM tiles (N46E007.hgt, also zipped) give the track points without a height the ground&apos;s height. Empty: no heights from terrain tiles.</source>
        <translation>SRTM tiles (N46E007.hgt, also zipped) give the track points without a height the ground&apos;s height. Empty: no heights from terrain tiles.</translation>
    </message>
    <message>
        <source>For a recorded ride whose barometer drifted.</source>
        <translation>For a recorded ride whose barometer drifted.</translation>
    </message>
    <message>
        <source>Terrain tiles (folder):</source>
        <translation>Terrain tiles (folder):</translation>
    </message>
    <message>
        <source>Where are the terrain tiles?</source>
        <translation>Where are the terrain tiles?</translation>
    </message>
</context>
<context>
    <name>korvelin::SummaryText</name>
    <message>
        <source>distance: %1</source>
        <translation>distance: %1</translation>
    </message>
    <message>
        <source>duration: %1</source>
        <translation>duration: %1</translation>
    </message>
    <message>
        <source>track points: %1</source>
        <translation>track points: %1</translation>
    </message>
    <message>
        <source>course points: %1</source>
        <translation>course points: %1</translation>
    </message>
    <message>
        <source>climb: %1</source>
        <translation>climb: %1</translation>
    </message>
    <message>
        <source>descent: %1</source>
        <translation>descent: %1</translation>
    </message>
    <message>
        <source>uncategorised</source>
        <translation>uncategorised</translation>
    </message>
    <message>
        <source>climbs: %1</source>
        <translation>climbs: %1</translation>
    </message>
</context>
<context>
    <name>korvelin::UnitChoiceDialog</name>
    <message>
        <source>Send to device</source>
        <translation>Send to device</translation>
    </message>
    <message>
        <source>Several Garmin units are connected. Send the course to:</source>
        <translation>Several Garmin units are connected. Send the course to:</translation>
    </message>
</context>
<context>
    <name>korvelin::UnitEject</name>
    <message>
        <source>%1 could not be started.</source>
        <translation>%1 could not be started.</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 s.</source>
        <translation>%1 did not finish within %2 s.</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 crashed.</translation>
    </message>
    <message>
        <source>%1 ended with exit status %2.</source>
        <translation>%1 ended with exit status %2.</translation>
    </message>
    <message>
        <source>This desktop offers no way to eject %1.</source>
        <translation>This desktop offers no way to eject %1.</translation>
    </message>
</context>
</TS>
