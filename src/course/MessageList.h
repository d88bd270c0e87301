// The messages the core words for the rider: each an id and its English template, %1 ... %9
// where its parts go. Included by course/Message.h and .cpp with KORVELIN_MESSAGE defined;
// the window translates each template in its context (Qt's lupdate finds them through
// KORVELIN_ENGLISH). To give a new reason or note an id: add its line here, say it with
// Message(MessageId::Id, {parts}), and translate it (scripts/translations).
// NOLINTBEGIN
// clang-format off

// The reasons a course is refused, a conversion or a write fails.
KORVELIN_MESSAGE(ReasonLine, KORVELIN_ENGLISH("korvelin::Reason", "line %1: %2"))
KORVELIN_MESSAGE(ReasonNotACourse, KORVELIN_ENGLISH("korvelin::Reason", "%1: not a course to convert"))
KORVELIN_MESSAGE(ReasonIsEmpty, KORVELIN_ENGLISH("korvelin::Reason", "is empty"))
KORVELIN_MESSAGE(ReasonIsNotText, KORVELIN_ENGLISH("korvelin::Reason", "is not text"))
KORVELIN_MESSAGE(ReasonIsNotTrainingCenterXml, KORVELIN_ENGLISH("korvelin::Reason", "is not Training Center XML"))
KORVELIN_MESSAGE(ReasonIsNotAFitFile, KORVELIN_ENGLISH("korvelin::Reason", "is not a FIT file"))
KORVELIN_MESSAGE(ReasonHasNoPositionedTrackPoint, KORVELIN_ENGLISH("korvelin::Reason",
                                  "has no track point with a position"))
KORVELIN_MESSAGE(ReasonHasNoLength, KORVELIN_ENGLISH("korvelin::Reason", "has no length"))
KORVELIN_MESSAGE(ReasonRouteSpeed, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the speed for the route's times must lie above 0 and at most %1 km/h, not %2"))
KORVELIN_MESSAGE(ReasonTurnCueLead, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the turn cues' lead must be 0 metres or more, not %1"))
KORVELIN_MESSAGE(ReasonCorrectedTimeOutOfYears, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the corrected time of the track point at line %1 of the converted course falls outside the "
                                  "years 100-9999"))
KORVELIN_MESSAGE(ReasonLatitudeOutOfRange, KORVELIN_ENGLISH("korvelin::Reason",
                                  "<LatitudeDegrees> value %1 lies outside -90..90 degrees"))
KORVELIN_MESSAGE(ReasonAltitudeOutOfRange, KORVELIN_ENGLISH("korvelin::Reason",
                                  "altitude %1 m at line %2 of the converted course is out of range"))
KORVELIN_MESSAGE(ReasonClimbTotalsOutOfRange, KORVELIN_ENGLISH("korvelin::Reason", "the climb totals are out of range"))
KORVELIN_MESSAGE(ReasonTooManyLines, KORVELIN_ENGLISH("korvelin::Reason", "has more than 4,294,967,295 lines"))
KORVELIN_MESSAGE(ReasonTooManyTrackPoints, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the course would need more than 10,000,000 track points (distance %1 m); is the distance "
                                  "corrupt?"))
KORVELIN_MESSAGE(ReasonTimeCannotBeWritten, KORVELIN_ENGLISH("korvelin::Reason",
                                  "time outside the years 100-9999 cannot be written"))
KORVELIN_MESSAGE(ReasonATimeCannotBeWritten, KORVELIN_ENGLISH("korvelin::Reason",
                                  "a time outside the years 100-9999 cannot be written"))
KORVELIN_MESSAGE(ReasonPointTimePastYear9999, KORVELIN_ENGLISH("korvelin::Reason",
                                  "<time> of the point rounds past the year 9999"))
KORVELIN_MESSAGE(ReasonRouteStartOutOfYears, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the start time of the route lies outside the years 100-9999"))
KORVELIN_MESSAGE(ReasonMadeTimePastYear9999, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the time made for the point falls after the year 9999"))
KORVELIN_MESSAGE(ReasonUnitTakesNoCourses, KORVELIN_ENGLISH("korvelin::Reason",
                                  "takes no courses: its GarminDevice.xml names no folder for FIT or Training Center courses"))
KORVELIN_MESSAGE(ReasonUnitNameTaken, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the unit already holds 999 courses named \"%1\" and its numbered copies"))
KORVELIN_MESSAGE(ReasonNoFileNameForUnit, KORVELIN_ENGLISH("korvelin::Reason", "\"%1\" is no file name for the unit"))
KORVELIN_MESSAGE(ReasonFolderOutsideVolume, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the course folder lies outside the unit's volume \"%1\""))
KORVELIN_MESSAGE(ReasonCannotMakeUnitFolder, KORVELIN_ENGLISH("korvelin::Reason",
                                  "cannot make the course folder on the unit: %1"))
KORVELIN_MESSAGE(ReasonNoCourseLoaded, KORVELIN_ENGLISH("korvelin::Reason", "no course is loaded"))
KORVELIN_MESSAGE(ReasonFitPositionsTooFarApart, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the course's positions lie too far apart to write as FIT"))
KORVELIN_MESSAGE(ReasonNoTrackPointToWrite, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the course has no track point to write"))
KORVELIN_MESSAGE(ReasonFitTimeOutOfYears, KORVELIN_ENGLISH("korvelin::Reason",
                                  "a track point's time lies outside the years FIT can hold (1989-2125)"))
KORVELIN_MESSAGE(ReasonFitDamaged, KORVELIN_ENGLISH("korvelin::Reason", "damaged at byte %1: %2"))
KORVELIN_MESSAGE(ReasonFitBytesAfterEnd, KORVELIN_ENGLISH("korvelin::Reason",
                                  "bytes after the end of the FIT file that start no other"))
KORVELIN_MESSAGE(ReasonFitEndsInHeader, KORVELIN_ENGLISH("korvelin::Reason", "the file ends inside its header"))
KORVELIN_MESSAGE(ReasonFitHeaderCheckSum, KORVELIN_ENGLISH("korvelin::Reason", "the header's check sum does not match"))
KORVELIN_MESSAGE(ReasonFitDefinitionPastRecords, KORVELIN_ENGLISH("korvelin::Reason",
                                  "a message definition runs past the records"))
KORVELIN_MESSAGE(ReasonFitUnknownByteOrder, KORVELIN_ENGLISH("korvelin::Reason",
                                  "a message definition names an unknown byte order"))
KORVELIN_MESSAGE(ReasonFitDataPastRecords, KORVELIN_ENGLISH("korvelin::Reason", "a data message runs past the records"))
KORVELIN_MESSAGE(ReasonFitNoDefinition, KORVELIN_ENGLISH("korvelin::Reason", "a data message of local type %1 has no definition"))
KORVELIN_MESSAGE(ReasonFitFileCheckSum, KORVELIN_ENGLISH("korvelin::Reason", "the file's check sum does not match its bytes"))
KORVELIN_MESSAGE(ReasonNotADeviceDescription, KORVELIN_ENGLISH("korvelin::Reason", "is not a device description: %1"))
KORVELIN_MESSAGE(ReasonDeviceRootNotDevice, KORVELIN_ENGLISH("korvelin::Reason",
                                  "is not a device description: its root element is not <Device>"))
KORVELIN_MESSAGE(ReasonDeviceFolderUnusable, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the course folder \"%1\" it names %2"))
KORVELIN_MESSAGE(ReasonNamesNoFolder, KORVELIN_ENGLISH("korvelin::Reason", "names no folder"))
KORVELIN_MESSAGE(ReasonAbsoluteFolder, KORVELIN_ENGLISH("korvelin::Reason",
                                  "is not a folder on the unit (an absolute path)"))
KORVELIN_MESSAGE(ReasonFolderClimbsOut, KORVELIN_ENGLISH("korvelin::Reason", "climbs out of the unit's folders"))
KORVELIN_MESSAGE(ReasonDriveOrStreamFolder, KORVELIN_ENGLISH("korvelin::Reason",
                                  "is not a folder on the unit (a drive or a stream)"))
KORVELIN_MESSAGE(ReasonDeviceEndingUnusable, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the course file ending \"%1\" it names is not a file ending"))
KORVELIN_MESSAGE(ReasonWriteFailed, KORVELIN_ENGLISH("korvelin::Reason", "write failed"))
KORVELIN_MESSAGE(ReasonNotWellFormedXmlAt, KORVELIN_ENGLISH("korvelin::Reason", "not well-formed XML at column %1: %2"))
KORVELIN_MESSAGE(ReasonNotWellFormedXml, KORVELIN_ENGLISH("korvelin::Reason", "not well-formed XML: %1"))
KORVELIN_MESSAGE(ReasonGpxNoAttribute, KORVELIN_ENGLISH("korvelin::Reason", "%1 has no \"%2\""))
KORVELIN_MESSAGE(ReasonGpxAttributeNotANumber, KORVELIN_ENGLISH("korvelin::Reason",
                                  "%1 %2 value \"%3\" is not a number"))
KORVELIN_MESSAGE(ReasonGpxAttributeOutOfRange, KORVELIN_ENGLISH("korvelin::Reason",
                                  "%1 %2 value %3 lies outside -%4..%4 degrees"))
KORVELIN_MESSAGE(ReasonGpxTimeNotValid, KORVELIN_ENGLISH("korvelin::Reason", "<time> value \"%1\" is not a valid time"))
KORVELIN_MESSAGE(ReasonCannotWriteWorkbook, KORVELIN_ENGLISH("korvelin::Reason",
                                  "cannot write the workbook \"%1\": %2"))
KORVELIN_MESSAGE(ReasonCannotUseWorkbookFolder, KORVELIN_ENGLISH("korvelin::Reason",
                                  "cannot use the folder \"%1\" for workbooks: %2"))
KORVELIN_MESSAGE(ReasonNotAFolder, KORVELIN_ENGLISH("korvelin::Reason", "not a folder"))
KORVELIN_MESSAGE(ReasonTrackPointOnOneLine, KORVELIN_ENGLISH("korvelin::Reason",
                                  "a whole <Trackpoint> block stands on one line; the course must be written one element per "
                                  "line"))
KORVELIN_MESSAGE(ReasonTrackPointNotClosed, KORVELIN_ENGLISH("korvelin::Reason",
                                  "<Trackpoint> block is not closed by </Trackpoint>"))
KORVELIN_MESSAGE(ReasonCannotRead, KORVELIN_ENGLISH("korvelin::Reason", "cannot read \"%1\": %2"))
KORVELIN_MESSAGE(ReasonCannotWrite, KORVELIN_ENGLISH("korvelin::Reason", "cannot write %1\"%2\": %3"))
KORVELIN_MESSAGE(ReasonTheWorkbook, KORVELIN_ENGLISH("korvelin::Reason", "the workbook "))
KORVELIN_MESSAGE(ReasonThePicture, KORVELIN_ENGLISH("korvelin::Reason", "the picture "))
KORVELIN_MESSAGE(ReasonTheReport, KORVELIN_ENGLISH("korvelin::Reason", "the report "))
KORVELIN_MESSAGE(ReasonCannotOpenFile, KORVELIN_ENGLISH("korvelin::Reason", "cannot open the file"))
KORVELIN_MESSAGE(ReasonReadError, KORVELIN_ENGLISH("korvelin::Reason", "read error"))
KORVELIN_MESSAGE(ReasonValueEmpty, KORVELIN_ENGLISH("korvelin::Reason", "%1 value is empty"))
KORVELIN_MESSAGE(ReasonValueNotATime, KORVELIN_ENGLISH("korvelin::Reason", "%1 value %2 is not a valid time"))
KORVELIN_MESSAGE(ReasonValueNotANumber, KORVELIN_ENGLISH("korvelin::Reason", "%1 value %2 is not a number"))
KORVELIN_MESSAGE(ReasonFitCutShort, KORVELIN_ENGLISH("korvelin::Reason",
                                  "cut short at byte %1: the file ends there, but its header gives it %2 bytes"))
KORVELIN_MESSAGE(ReasonFitCutShortAfterHeader, KORVELIN_ENGLISH("korvelin::Reason",
                                  "cut short at byte %1: nothing follows its header, which gives it %2 bytes"))
KORVELIN_MESSAGE(ReasonCannotJoin, KORVELIN_ENGLISH("korvelin::Reason", "cannot join \"%1\": %2"))
KORVELIN_MESSAGE(ReasonNoCoursePointToSplitAt, KORVELIN_ENGLISH("korvelin::Reason",
                                  "has no course point named \"%1\" to split at"))
KORVELIN_MESSAGE(ReasonFitHeaderAlone, KORVELIN_ENGLISH("korvelin::Reason", "is a FIT header with no records"))
KORVELIN_MESSAGE(ReasonFitFieldOutsideMessages, KORVELIN_ENGLISH("korvelin::Reason",
                                  "a FIT field stored outside the messages written"))
KORVELIN_MESSAGE(ReasonCharacterNotAllowedInXml, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the character %1 is not allowed in XML"))
KORVELIN_MESSAGE(ReasonFolderNameTooLong, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the course folder's name \"%1...\" is longer than the unit's file system allows (%2 bytes "
                                  "at most)"))
KORVELIN_MESSAGE(ReasonFolderPathNameTooLong, KORVELIN_ENGLISH("korvelin::Reason",
                                  "a folder name in the course folder's path is longer than the unit's file system allows "
                                  "(%1)"))
KORVELIN_MESSAGE(ReasonCannotFollowUnitFolder, KORVELIN_ENGLISH("korvelin::Reason",
                                  "cannot follow the course folder's path on the unit: %1"))
KORVELIN_MESSAGE(ReasonCannotWriteFolderUnsynced, KORVELIN_ENGLISH("korvelin::Reason",
                                  "cannot write %1\"%2\": it has its name, but its folder could not be forced to disk: %3"))
KORVELIN_MESSAGE(ReasonCannotOpenFolder, KORVELIN_ENGLISH("korvelin::Reason", "cannot open the folder"))
KORVELIN_MESSAGE(ReasonFolderInTheWay, KORVELIN_ENGLISH("korvelin::Reason", "a folder of that name is in the way"))
KORVELIN_MESSAGE(ReasonCannotCreateFileInFolder, KORVELIN_ENGLISH("korvelin::Reason",
                                  "cannot create a file in its folder"))
KORVELIN_MESSAGE(ReasonFileNotOpen, KORVELIN_ENGLISH("korvelin::Reason", "the file is not open"))
KORVELIN_MESSAGE(ReasonNoFileNameGiven, KORVELIN_ENGLISH("korvelin::Reason", "no file name given"))
KORVELIN_MESSAGE(ReasonTerrainFolderNotAFolder, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the folder of terrain tiles \"%1\" is not a folder"))
KORVELIN_MESSAGE(ReasonCannotReadTerrainTile, KORVELIN_ENGLISH("korvelin::Reason",
                                  "cannot read the terrain tile \"%1\": %2"))
KORVELIN_MESSAGE(ReasonNotATerrainTile, KORVELIN_ENGLISH("korvelin::Reason", "not a terrain tile: %1"))
KORVELIN_MESSAGE(ReasonTerrainTileSize, KORVELIN_ENGLISH("korvelin::Reason",
                                  "it holds %1 bytes, not %2 (3 arc-seconds) or %3 (1 arc-second)"))
KORVELIN_MESSAGE(ReasonTileArchiveSeveralTiles, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the archive holds more than one .hgt file"))
KORVELIN_MESSAGE(ReasonTileArchiveNoTile, KORVELIN_ENGLISH("korvelin::Reason", "the archive holds no .hgt file"))
KORVELIN_MESSAGE(ReasonTileArchiveEndsEarly, KORVELIN_ENGLISH("korvelin::Reason",
                                  "the archive's .hgt file ends early"))

// The notes of a load: what was done to a course beyond the plain conversion.
KORVELIN_MESSAGE(NoteLayoutReformattedOneElementPerLine, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Layout reformatted to one element per line"))
KORVELIN_MESSAGE(NoteConvertedUTF8LaidOutOne, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Converted to UTF-8 and laid out one element per line"))
KORVELIN_MESSAGE(NoteNotLaidOutReadLineLine, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Not laid out, read line by line as it stands: %1"))
KORVELIN_MESSAGE(NoteDistancesComputedFromPositions1Track, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Distances computed from positions for 1 track point"))
KORVELIN_MESSAGE(NoteDistancesComputedFromPositionsTrackPoints, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Distances computed from positions for %1 track points"))
KORVELIN_MESSAGE(NoteDistancesRecomputedFromPositions1Track, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Distances recomputed from positions for 1 track point: the course's own disagree with them "
                                  "(line %1: %2)"))
KORVELIN_MESSAGE(NoteDistancesRecomputedFromPositionsTrackPoints, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Distances recomputed from positions for %1 track points: the course's own disagree with "
                                  "them (line %2: %3)"))
KORVELIN_MESSAGE(NoteManyStatedWherePositionsAreApart, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 stated where the positions are %2 apart"))
KORVELIN_MESSAGE(NoteTrackPointWithoutDistance, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "a track point without a distance"))
KORVELIN_MESSAGE(NoteAltitudesFilledIn1TrackPoint, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Altitudes filled in for 1 track point"))
KORVELIN_MESSAGE(NoteAltitudesFilledInTrackPoints, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Altitudes filled in for %1 track points"))
KORVELIN_MESSAGE(NoteHeightsFromTerrainTiles1TrackPoint, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Heights from terrain tiles for 1 track point"))
KORVELIN_MESSAGE(NoteHeightsFromTerrainTilesTrackPoints, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Heights from terrain tiles for %1 track points"))
KORVELIN_MESSAGE(NoteNoTerrainTile1TrackPointLacks, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "No terrain tile for 1 track point, left unchanged (the folder lacks %1)"))
KORVELIN_MESSAGE(NoteNoTerrainTileTrackPointsLacks, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "No terrain tile for %1 track points, left unchanged (the folder lacks %2)"))
KORVELIN_MESSAGE(NoteNoTerrainTile1TrackPoint, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "No terrain tile for 1 track point, left unchanged"))
KORVELIN_MESSAGE(NoteNoTerrainTileTrackPoints, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "No terrain tile for %1 track points, left unchanged"))
KORVELIN_MESSAGE(NoteNoTerrainData1TrackPoint, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "No data in the terrain tiles for 1 track point, left unchanged"))
KORVELIN_MESSAGE(NoteNoTerrainDataTrackPoints, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "No data in the terrain tiles for %1 track points, left unchanged"))
KORVELIN_MESSAGE(NoteOneTrackPointWithoutPositionLeft, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 track point without a position left out"))
KORVELIN_MESSAGE(NoteManyTrackPointsWithoutPositionLeftOut, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 track points without a position left out"))
KORVELIN_MESSAGE(NoteOneTrackWithoutAnyTrackPoint, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 track without any track point with a position left out"))
KORVELIN_MESSAGE(NoteManyTracksWithoutAnyTrackPointWith, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 tracks without any track point with a position left out"))
KORVELIN_MESSAGE(NoteCoursePointTimesMatchedTrack1, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Course point times matched to the track for 1 course point"))
KORVELIN_MESSAGE(NoteCoursePointTimesMatchedTrackCourse, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Course point times matched to the track for %1 course points"))
KORVELIN_MESSAGE(NoteCourseMadeFromRouteFile1, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Course made from the route%1 of a %2 file: 1 track point"))
KORVELIN_MESSAGE(NoteCourseMadeFromRouteFileTrack, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Course made from the route%1 of a %2 file: %3 track points"))
KORVELIN_MESSAGE(NoteCourseMadeFromTrackFile1, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Course made from the track%1 of a %2 file: 1 track point"))
KORVELIN_MESSAGE(NoteCourseMadeFromTrackFileTrack, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Course made from the track%1 of a %2 file: %3 track points"))
KORVELIN_MESSAGE(NotePartsLeftOut, KORVELIN_ENGLISH("korvelin::NoteText", "%1 of the %2 left out"))
KORVELIN_MESSAGE(NoteBoth, KORVELIN_ENGLISH("korvelin::NoteText", "%1 and %2"))
KORVELIN_MESSAGE(NoteOneMoreTrack, KORVELIN_ENGLISH("korvelin::NoteText", "1 more track"))
KORVELIN_MESSAGE(NoteManyMoreTracks, KORVELIN_ENGLISH("korvelin::NoteText", "%1 more tracks"))
KORVELIN_MESSAGE(NoteOneMoreRoute, KORVELIN_ENGLISH("korvelin::NoteText", "1 more route"))
KORVELIN_MESSAGE(NoteManyMoreRoutes, KORVELIN_ENGLISH("korvelin::NoteText", "%1 more routes"))
KORVELIN_MESSAGE(NoteOneRoute, KORVELIN_ENGLISH("korvelin::NoteText", "1 route"))
KORVELIN_MESSAGE(NoteManyRoutes, KORVELIN_ENGLISH("korvelin::NoteText", "%1 routes"))
KORVELIN_MESSAGE(NoteOnePointLatitudeOrLongitude0, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 point at latitude or longitude 0 left out, which a course reads as no position"))
KORVELIN_MESSAGE(NoteManyPointsLatitudeOrLongitude0Left, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 points at latitude or longitude 0 left out, which a course reads as no position"))
KORVELIN_MESSAGE(NoteCourseNameCutCharacters, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Course name cut to %1 characters: \"%2\""))
KORVELIN_MESSAGE(NoteHasNoElevationsEveryTrackPoint, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "The %1 has no elevations: every track point is at 0 m"))
KORVELIN_MESSAGE(NoteTimesTakenFrom, KORVELIN_ENGLISH("korvelin::NoteText", "Times taken from the %1"))
KORVELIN_MESSAGE(NoteTimesTakenFromStartTimeSpeed, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Times taken from the %1; the start time and speed given are not used"))
KORVELIN_MESSAGE(NoteTimesMadeFrom, KORVELIN_ENGLISH("korvelin::NoteText", "Times made from %1 at %2: %3"))
KORVELIN_MESSAGE(NoteRoutesPointsHaveNoTimes, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "the route's points have no times"))
KORVELIN_MESSAGE(NoteTracksPointsHaveNoTimes, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "the track's points have no times"))
KORVELIN_MESSAGE(NoteOneRoutesPointsHasNoTime, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 of the route's %1 points has no time"))
KORVELIN_MESSAGE(NoteManyRoutesPointsHaveNoTime, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 of the route's %2 points have no time"))
KORVELIN_MESSAGE(NoteOneTracksPointsHasNoTime, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 of the track's %1 points has no time"))
KORVELIN_MESSAGE(NoteManyTracksPointsHaveNoTime, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 of the track's %2 points have no time"))
KORVELIN_MESSAGE(NoteRoutesTimesGoBackwardsLine, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "the route's times go backwards at line %1"))
KORVELIN_MESSAGE(NoteRoutesTimesGoBackwardsPoint, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "the route's times go backwards at point %1"))
KORVELIN_MESSAGE(NoteTracksTimesGoBackwardsLine, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "the track's times go backwards at line %1"))
KORVELIN_MESSAGE(NoteTracksTimesGoBackwardsPoint, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "the track's times go backwards at point %1"))
KORVELIN_MESSAGE(NoteOneWaypointPlacedOnTrackCourse, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 waypoint placed on the track as course points"))
KORVELIN_MESSAGE(NoteManyWaypointsPlacedOnTrackCoursePoints, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 waypoints placed on the track as course points"))
KORVELIN_MESSAGE(NoteOneCoursePointPlacedOnTrack, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 course point placed on the track"))
KORVELIN_MESSAGE(NoteManyCoursePointsPlacedOnTrack, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 course points placed on the track"))
KORVELIN_MESSAGE(NoteOneCoursePointFartherThanM, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 course point farther than %1 m from the track left out"))
KORVELIN_MESSAGE(NoteManyCoursePointsFartherThanMFrom, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 course points farther than %2 m from the track left out"))
KORVELIN_MESSAGE(NoteOneRecordWithoutPositionLeftOut, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 record without a position left out"))
KORVELIN_MESSAGE(NoteManyRecordsWithoutPositionLeftOut, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 records without a position left out"))
KORVELIN_MESSAGE(NoteFitFile, KORVELIN_ENGLISH("korvelin::NoteText", "FIT file"))
KORVELIN_MESSAGE(NoteOneWaypointFartherThanMFrom, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 waypoint farther than %1 m from the track left out"))
KORVELIN_MESSAGE(NoteManyWaypointsFartherThanMFromTrack, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 waypoints farther than %2 m from the track left out"))
KORVELIN_MESSAGE(NoteRecordedActivityMadeIntoCourseOne, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Recorded activity made into the course \"%1\" of one lap (the activity had %2)"))
KORVELIN_MESSAGE(NoteRecordedActivityMadeIntoCourseOne2, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Recorded activity made into the course \"%1\" of one lap"))
KORVELIN_MESSAGE(NoteLapTotalsSetConvertedTrackTime, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Lap totals set to the converted track: time %1 (was %2), distance %3 (was %4)"))
KORVELIN_MESSAGE(NoteLapTotalsSetConvertedTrackTime2, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Lap totals set to the converted track: time %1 (was %2)"))
KORVELIN_MESSAGE(NoteLapTotalsSetConvertedTrackDistance, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Lap totals set to the converted track: distance %1 (was %2)"))
KORVELIN_MESSAGE(NoteUnreadable, KORVELIN_ENGLISH("korvelin::NoteText", "unreadable"))
KORVELIN_MESSAGE(NoteOneGPSSpikeLeftOutLine, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 GPS spike left out at line %1: a position %2 off both neighbours while they lie close "
                                  "together"))
KORVELIN_MESSAGE(NoteManyGPSSpikesLeftOutFirstLine, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 GPS spikes left out, the first at line %2: positions up to %3 off both neighbours while "
                                  "they lie close together"))
KORVELIN_MESSAGE(NoteOnePosition0DegreesLeftOut, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 position at 0 degrees left out at line %1: a coordinate within 0.000001 of 0 where the "
                                  "neighbours are far from it"))
KORVELIN_MESSAGE(NoteManyPositions0DegreesLeftOutFirst, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 positions at 0 degrees left out, the first at line %2: a coordinate within 0.000001 of "
                                  "0 where the neighbours are far from it"))
KORVELIN_MESSAGE(NoteConvertedBeforeKeptAsTheyAre, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Converted before: every point but the last stands twice in a row, as this program writes "
                                  "them; its points are kept as they are, not doubled again"))
KORVELIN_MESSAGE(NoteRoadShape1RoutePointUsed, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Road shape of 1 route point used: %1 points"))
KORVELIN_MESSAGE(NoteRoadShapeRoutePointsUsedPoints, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Road shape of %1 route points used: %2 points"))
KORVELIN_MESSAGE(NoteOneEmptyOrUnreadableElevationTaken, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "1 empty or unreadable elevation taken as missing (the first at line %1)"))
KORVELIN_MESSAGE(NoteManyEmptyOrUnreadableElevationsTakenMissing, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 empty or unreadable elevations taken as missing (the first at line %2)"))
KORVELIN_MESSAGE(NoteAllRoutesPointsHaveSameTime, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "all the route's points have the same time"))
KORVELIN_MESSAGE(NoteAllTracksPointsHaveSameTime, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "all the track's points have the same time"))
KORVELIN_MESSAGE(NoteRoutesTimesStandStillOverM, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "the route's times stand still over %1 m from %2 to %3"))
KORVELIN_MESSAGE(NoteTracksTimesStandStillOverM, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "the track's times stand still over %1 m from %2 to %3"))
KORVELIN_MESSAGE(NoteDurationTimesReSetKmH, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "duration %1 \u2192 %2: times re-set at %3 km/h where a step took longer than 8.64 s or "
                                  "went backwards"))
KORVELIN_MESSAGE(NoteFitFileOfChainRead, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "FIT file %1 of the chain read: those before it have no positioned record"))
KORVELIN_MESSAGE(NoteFitFileEndsEarly, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "The FIT file ends at byte %1, before the end its header gives: read up to its last "
                                  "whole message"))
KORVELIN_MESSAGE(NoteLaterFitFileLeftOut, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "A later FIT file of the chain left out, %1"))
KORVELIN_MESSAGE(NoteOneTimeBefore1900TakenAsNone, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Time before 1900 taken as none for 1 track point (line %1)"))
KORVELIN_MESSAGE(NoteManyTimesBefore1900TakenAsNone, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Times before 1900 taken as none for %1 track points (the first at line %2)"))
KORVELIN_MESSAGE(NoteOneTurnCueMade, KORVELIN_ENGLISH("korvelin::NoteText", "1 turn cue made from the track's shape"))
KORVELIN_MESSAGE(NoteManyTurnCuesMade, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1 turn cues made from the track's shape"))
KORVELIN_MESSAGE(NoteTurnCuesNotMadeOwnCues, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Turn cues not made: the course has turn cues of its own"))
KORVELIN_MESSAGE(NoteTurnCuesNotMadeNotOneCourse, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Turn cues not made: the file does not hold exactly one course"))
// What else was done to an activity made a course, each after the note so far (%1).
KORVELIN_MESSAGE(NoteThenOneMoreActivityLeftOut, KORVELIN_ENGLISH("korvelin::NoteText", "%1; 1 more activity left out"))
KORVELIN_MESSAGE(NoteThenMoreActivitiesLeftOut, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1; %2 more activities left out"))
KORVELIN_MESSAGE(NoteThenDistancesCountedFromFirstPoint, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "%1; distances counted from its first point, which the activity had at %2 m"))
KORVELIN_MESSAGE(NoteThenFoldersLeftOut, KORVELIN_ENGLISH("korvelin::NoteText", "%1; its folders left out"))
// The course points of the climbs (--climbs, the window's setting).
KORVELIN_MESSAGE(NoteClimbPointMade1, KORVELIN_ENGLISH("korvelin::NoteText", "Course point made at the top of 1 climb"))
KORVELIN_MESSAGE(NoteClimbPointsMade, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Course points made at the tops of %1 climbs"))
KORVELIN_MESSAGE(NoteClimbType1Given, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Climb type given to 1 course point of the course's own at a climb's top"))
KORVELIN_MESSAGE(NoteClimbTypesGiven, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "Climb types given to %1 course points of the course's own at climbs' tops"))
KORVELIN_MESSAGE(NoteNoClimbPointPlace, KORVELIN_ENGLISH("korvelin::NoteText",
                                  "No course point made at the climbs' tops: the course gives them no place (more than one "
                                  "course, or several elements on a line where they would go)"))
// Places in a note; tried last in matching a text without an id, as they fit much.
KORVELIN_MESSAGE(NoteAtLine, KORVELIN_ENGLISH("korvelin::NoteText", "line %1"))
KORVELIN_MESSAGE(NoteAtPoint, KORVELIN_ENGLISH("korvelin::NoteText", "point %1"))
// clang-format on
// NOLINTEND
