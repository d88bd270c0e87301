/*
 * Builds the lines of a small TCX course for tests: a fixed head, one Trackpoint for each given
 * point and the closing tags. The lap's time and start position are fixed and do not follow the
 * points.
 */
#include "export/CourseLines.h"

namespace korvelin::test {

// Values go in exactly as given, neither checked nor escaped, so a test can also place text that
// is no number. Without points the Track element stays empty.
LineList Make_Course(const std::vector<SourcePoint>& Points, const std::string& LapDistance) {
  LineList lines = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">",
      "  <Courses>",
      "    <Course>",
      "      <Name>Testrunde</Name>",
      "      <Lap>",
      "        <TotalTimeSeconds>90</TotalTimeSeconds>",
      "        <DistanceMeters>" + LapDistance + "</DistanceMeters>",
      "        <BeginPosition>",
      "          <LatitudeDegrees>48.1</LatitudeDegrees>",
      "          <LongitudeDegrees>11.5</LongitudeDegrees>",
      "        </BeginPosition>",
      "        <Intensity>Active</Intensity>",
      "      </Lap>",
      "      <Track>",
  };
  for (const SourcePoint& p : Points) {
    lines.push_back("        <Trackpoint>");
    // An empty optional leaves out the whole element, while an empty string gives a Time element
    // without content.
    if (p.Time) lines.push_back("          <Time>" + *p.Time + "</Time>");
    lines.push_back("          <Position>");
    lines.push_back("            <LatitudeDegrees>" + p.Latitude + "</LatitudeDegrees>");
    lines.push_back("            <LongitudeDegrees>" + p.Longitude + "</LongitudeDegrees>");
    lines.push_back("          </Position>");
    lines.push_back("          <AltitudeMeters>" + p.Altitude + "</AltitudeMeters>");
    lines.push_back("          <DistanceMeters>" + p.Distance + "</DistanceMeters>");
    lines.push_back("        </Trackpoint>");
  }
  for (const char* tail : {"      </Track>", "    </Course>", "  </Courses>", "</TrainingCenterDatabase>"})
    lines.push_back(tail);
  return lines;
}

}  // namespace korvelin::test
