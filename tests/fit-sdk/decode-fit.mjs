// Decodes a FIT file with Garmin's FIT SDK and prints what the tests check, one CSV line a
// fact: "integrity,1|0", "error,<text>", "file,<type>", "course,<name>,<sport>",
// "lap,<start s>,<end s>,<elapsed s>,<timer s>,<distance m>",
// "event,<seconds>,<event>,<type>", "record,<seconds>,<lat deg>,<lon deg>,<distance m>,<altitude m>",
// "coursepoint,<index>,<seconds>,<lat deg>,<lon deg>,<distance m>,<type>,<name>",
// "order,<message kinds in the order the file holds them, runs of one kind once>".
// Seconds are Unix seconds. Usage: node decode-fit.mjs FILE
import { Decoder, Stream } from "@garmin/fitsdk";
import fs from "node:fs";

const degrees = (semicircles) => (semicircles === undefined ? "" : (semicircles * 180) / 2 ** 31);
const seconds = (date) => (date instanceof Date ? date.getTime() / 1000 : "");
const field = (value) => {
  const text = value === undefined || value === null ? "" : String(value);
  return /[",\n\r]/.test(text) ? '"' + text.replaceAll('"', '""') + '"' : text;
};
const line = (...values) => console.log(values.map(field).join(","));

const bytes = fs.readFileSync(process.argv[2]);
const decoder = new Decoder(Stream.fromBuffer(bytes));
line("integrity", decoder.isFIT() && decoder.checkIntegrity() ? 1 : 0);
const order = [];
const { messages, errors } = decoder.read({
  mesgListener: (number) => {
    if (order[order.length - 1] !== number) order.push(number);
  },
});
for (const error of errors) line("error", error.message);
line("order", order.join(" "));
for (const m of messages.fileIdMesgs ?? []) line("file", m.type);
for (const m of messages.courseMesgs ?? []) line("course", m.name, m.sport);
for (const m of messages.lapMesgs ?? [])
  line("lap", seconds(m.startTime), seconds(m.timestamp), m.totalElapsedTime, m.totalTimerTime, m.totalDistance);
for (const m of messages.eventMesgs ?? []) line("event", seconds(m.timestamp), m.event, m.eventType);
for (const m of messages.recordMesgs ?? [])
  line("record", seconds(m.timestamp), degrees(m.positionLat), degrees(m.positionLong), m.distance, m.enhancedAltitude ?? m.altitude);
for (const m of messages.coursePointMesgs ?? [])
  line("coursepoint", m.messageIndex, seconds(m.timestamp), degrees(m.positionLat), degrees(m.positionLong), m.distance, m.type, m.name);
