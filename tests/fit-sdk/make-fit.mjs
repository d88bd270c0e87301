// Writes FIT files with Garmin's FIT SDK as route planners and units write them, for the
// tests of reading FIT. Usage: node make-fit.mjs OUT KIND, KIND one of
//   connect   a course: file_id, course, lap, timer start, the first record, the course
//             points, the other records, timer stop; a developer field on every record
//   planner   a course whose course points come before the records, without lap or events
//   activity  a ride: records every 10 s, the first three before the unit had a position,
//             a lap and a session; a developer field on every record
//   indoor    a ride on a trainer: records without any position
// The track: 30 points 100 m apart going north from 47.37 N 8.54 E, 1 m higher each.
import { Encoder, Profile } from "@garmin/fitsdk";
import fs from "node:fs";

const [out, kind] = process.argv.slice(2);
const start = new Date("2025-06-01T08:00:00Z");
const at = (s) => new Date(start.getTime() + s * 1000);
const semicircles = (degrees) => Math.round((degrees * 2 ** 31) / 180);
const points = Array.from({ length: 30 }, (_, k) => ({
  lat: 47.37 + (k * 100) / 111195,
  lon: 8.54,
  distance: k * 100,
  altitude: 400 + k,
  time: at(k * 20),
}));

const developer = kind === "connect" || kind === "activity";
const encoder = new Encoder(
  developer
    ? {
        fieldDescriptions: {
          0: {
            developerDataIdMesg: { developerDataIndex: 0, applicationVersion: 1 },
            fieldDescriptionMesg: {
              developerDataIndex: 0,
              fieldDefinitionNumber: 0,
              fitBaseTypeId: Profile.types.fitBaseType?.uint16 ?? 132,
              fieldName: "Doughnuts",
              units: "count",
            },
          },
        },
      }
    : {},
);
const write = (mesgNum, mesg) => encoder.onMesg(mesgNum, mesg);
const M = Profile.MesgNum;
const type = kind === "activity" || kind === "indoor" ? "activity" : "course";
write(M.FILE_ID, { type, manufacturer: "development", product: 1, serialNumber: 7, timeCreated: start });
if (developer) {
  write(M.DEVELOPER_DATA_ID, { developerDataIndex: 0, applicationVersion: 1 });
  write(M.FIELD_DESCRIPTION, {
    developerDataIndex: 0,
    fieldDefinitionNumber: 0,
    fitBaseTypeId: 132,
    fieldName: "Doughnuts",
    units: "count",
  });
}
const record = (p, k) => {
  const mesg = { timestamp: kind === "activity" ? at(k * 10) : p.time, distance: p.distance, enhancedAltitude: p.altitude };
  if (kind !== "indoor" && !(kind === "activity" && k < 3)) {
    mesg.positionLat = semicircles(p.lat);
    mesg.positionLong = semicircles(p.lon);
  }
  if (kind === "indoor") mesg.power = 150;
  if (developer) mesg.developerFields = { 0: k };
  write(M.RECORD, mesg);
};
const cues = [
  { k: 5, type: "left", name: "Bahnhofstrasse links" },
  { k: 12, type: "summit", name: "Uetliberg" },
  { k: 20, type: "slightRight", name: "Café Zürich" },
];
const coursePoints = () =>
  cues.forEach((c, index) =>
    write(M.COURSE_POINT, {
      messageIndex: index,
      timestamp: points[c.k].time,
      positionLat: semicircles(points[c.k].lat),
      positionLong: semicircles(points[c.k].lon),
      distance: points[c.k].distance,
      type: c.type,
      name: c.name,
    }),
  );

if (type === "course") {
  write(M.COURSE, { name: kind === "planner" ? "Planned Ride" : "Connect Course", sport: "cycling" });
  if (kind === "planner") {
    coursePoints();
    points.forEach(record);
  } else {
    const last = points[points.length - 1];
    write(M.LAP, {
      timestamp: last.time,
      startTime: start,
      totalElapsedTime: (last.time - start) / 1000,
      totalTimerTime: (last.time - start) / 1000,
      totalDistance: last.distance,
    });
    write(M.EVENT, { timestamp: start, event: "timer", eventType: "start" });
    record(points[0], 0);
    coursePoints();
    points.slice(1).forEach((p, k) => record(p, k + 1));
    write(M.EVENT, { timestamp: last.time, event: "timer", eventType: "stopAll" });
  }
} else {
  write(M.EVENT, { timestamp: start, event: "timer", eventType: "start" });
  points.forEach(record);
  const end = at((points.length - 1) * 10);
  write(M.EVENT, { timestamp: end, event: "timer", eventType: "stopAll" });
  write(M.LAP, { timestamp: end, startTime: start, totalElapsedTime: 290, totalTimerTime: 290 });
  write(M.SESSION, { timestamp: end, startTime: start, sport: kind === "indoor" ? "cycling" : "cycling", totalElapsedTime: 290 });
}
fs.writeFileSync(out, encoder.close());
