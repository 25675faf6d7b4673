#!/usr/bin/env node
// Decodes an SWF file with the open-source swf-parser package and prints it as
// JSON. The parser is forgiving (it turns bad tags into raw ones, ignores the
// length field, reads past truncated bodies), so this script also walks the
// tag structure itself and refuses files a version-6 player could choke on.
//
//   node swfdump.mjs [--lenient] FILE
//
// Exit 0 with the JSON on stdout; exit 1 with the reasons on stderr. With
// --lenient the reasons go into "problems" and the exit status is 0 whenever
// the file could be decoded at all.
//
// JSON conventions: fixed-point numbers are given raw (16.16 matrix scale and
// skew: 65536 = 1.0; 8.8 colour-transform factors: 256 = 1.0), coordinates in
// twips, byte strings as lower-case hex, enum values by name. Every tag has
// "code" (the tag code in the file), "tag" (its usual name), "length" (body
// bytes) and "type" (the parser's kind), then the parser's fields. Action
// blocks ("actions") come with "actionRecords", their records decoded.

import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

function modules() {
  const candidates = [process.env.ZOLT_TOOLS_DIR, here].filter(Boolean).map((d) => path.resolve(d));
  for (const dir of candidates) {
    if (fs.existsSync(path.join(dir, "node_modules", "swf-parser"))) {
      const req = createRequire(path.join(dir, "package.json"));
      return (name) => import(pathToFileURL(req.resolve(name)).href);
    }
  }
  throw new Error(
    `swf-parser is not installed (looked in ${candidates.join(", ")}); ` +
      "run tests/tools/install.sh BUILD_DIR (the README's test command does it)");
}

const TAG_NAMES = {
  0: "End", 1: "ShowFrame", 2: "DefineShape", 4: "PlaceObject", 5: "RemoveObject", 6: "DefineBits",
  7: "DefineButton", 8: "JPEGTables", 9: "SetBackgroundColor", 10: "DefineFont", 11: "DefineText",
  12: "DoAction", 13: "DefineFontInfo", 14: "DefineSound", 15: "StartSound", 17: "DefineButtonSound",
  18: "SoundStreamHead", 19: "SoundStreamBlock", 20: "DefineBitsLossless", 21: "DefineBitsJPEG2",
  22: "DefineShape2", 23: "DefineButtonCxform", 24: "Protect", 26: "PlaceObject2", 28: "RemoveObject2",
  32: "DefineShape3", 33: "DefineText2", 34: "DefineButton2", 35: "DefineBitsJPEG3",
  36: "DefineBitsLossless2", 37: "DefineEditText", 39: "DefineSprite", 43: "FrameLabel",
  45: "SoundStreamHead2", 46: "DefineMorphShape", 48: "DefineFont2", 56: "ExportAssets",
  57: "ImportAssets", 58: "EnableDebugger", 59: "DoInitAction", 60: "DefineVideoStream",
  61: "VideoFrame", 62: "DefineFontInfo2", 64: "EnableDebugger2", 65: "ScriptLimits",
  66: "SetTabIndex", 69: "FileAttributes", 70: "PlaceObject3", 71: "ImportAssets2", 72: "DoABC",
  73: "DefineFontAlignZones", 74: "CSMTextSettings", 75: "DefineFont3", 76: "SymbolClass",
  77: "Metadata", 78: "DefineScalingGrid", 82: "DoABC2", 83: "DefineShape4", 84: "DefineMorphShape2",
  86: "DefineSceneAndFrameLabelData", 87: "DefineBinaryData", 88: "DefineFontName", 89: "StartSound2",
  90: "DefineBitsJPEG4", 91: "DefineFont4",
};

// First file version whose players know the tag.
const TAG_VERSION = {
  20: 2, 21: 2, 22: 2, 23: 2, 24: 2, 12: 3, 26: 3, 28: 3, 32: 3, 33: 3, 34: 3, 35: 3, 36: 3, 39: 3,
  43: 3, 45: 3, 46: 3, 48: 3, 37: 4, 56: 5, 57: 5, 58: 5, 59: 6, 60: 6, 61: 6, 62: 6, 64: 6,
  65: 7, 66: 7, 69: 8, 70: 8, 71: 8, 73: 8, 74: 8, 75: 8, 78: 8, 83: 8, 84: 8,
  72: 9, 76: 9, 82: 9, 86: 9, 87: 9, 88: 9, 89: 9, 90: 10, 91: 10,
};

// Tags named Define* that add to a character rather than define one.
const NOT_DEFINITIONS = new Set(["DefineFontInfo", "DefineFontInfo2", "DefineButtonSound", "DefineButtonCxform",
  "DefineFontAlignZones", "DefineFontName", "DefineScalingGrid", "DefineSceneAndFrameLabelData"]);

// What a movie clip's own timeline may hold.
const SPRITE_TAGS = new Set([0, 1, 4, 5, 12, 15, 18, 19, 26, 28, 43, 45, 70]);

const ACTION_NAMES = {
  0x00: "End", 0x04: "NextFrame", 0x05: "PreviousFrame", 0x06: "Play", 0x07: "Stop",
  0x08: "ToggleQuality", 0x09: "StopSounds", 0x0a: "Add", 0x0b: "Subtract", 0x0c: "Multiply",
  0x0d: "Divide", 0x0e: "Equals", 0x0f: "Less", 0x10: "And", 0x11: "Or", 0x12: "Not",
  0x17: "Pop", 0x1c: "GetVariable", 0x1d: "SetVariable", 0x20: "SetTarget2", 0x26: "Trace",
  0x3d: "CallFunction", 0x3e: "Return", 0x47: "Add2", 0x52: "CallMethod",
  0x81: "GotoFrame", 0x83: "GetURL", 0x87: "StoreRegister", 0x88: "ConstantPool",
  0x8a: "WaitForFrame", 0x8b: "SetTarget", 0x8c: "GoToLabel", 0x96: "Push", 0x99: "Jump",
  0x9a: "GetURL2", 0x9b: "DefineFunction", 0x9d: "If", 0x9e: "Call", 0x9f: "GotoFrame2",
};

const hex = (bytes) => Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength).toString("hex");
const utf8 = new TextDecoder("utf-8", { fatal: true });

function cstrings(data, count) {
  const out = [];
  let at = 0;
  for (let i = 0; i < count; i++) {
    const end = data.indexOf(0, at);
    if (end < 0) throw new Error("unterminated string");
    out.push(utf8.decode(data.subarray(at, end)));
    at = end + 1;
  }
  if (at !== data.length) throw new Error(`${data.length - at} bytes after the strings`);
  return out;
}

function decodeActions(bytes, where, problems) {
  const records = [];
  let at = 0;
  let ended = false;
  while (at < bytes.length) {
    const code = bytes[at];
    const rec = { code, name: ACTION_NAMES[code] ?? `0x${code.toString(16)}`, offset: at };
    at += 1;
    if (code === 0) {
      records.push(rec);
      ended = true;
      break;
    }
    if (code >= 0x80) {
      if (at + 2 > bytes.length) {
        problems.push(`${where}: action 0x${code.toString(16)} at ${rec.offset} has no length`);
        return records;
      }
      const len = bytes[at] | (bytes[at + 1] << 8);
      at += 2;
      if (at + len > bytes.length) {
        problems.push(`${where}: action 0x${code.toString(16)} at ${rec.offset} runs past the block`);
        return records;
      }
      const data = bytes.subarray(at, at + len);
      at += len;
      rec.length = len;
      rec.data = hex(data);
      try {
        if (code === 0x83) [rec.url, rec.target] = cstrings(data, 2);
        else if (code === 0x8c || code === 0x8b) [rec.label] = cstrings(data, 1);
        else if (code === 0x81) {
          if (len !== 2) throw new Error("GotoFrame takes 2 bytes");
          rec.frame = data[0] | (data[1] << 8);
        }
      } catch (e) {
        problems.push(`${where}: action ${rec.name} at ${rec.offset}: ${e.message}`);
      }
    }
    records.push(rec);
  }
  if (!ended) problems.push(`${where}: action block has no End action`);
  else if (at !== bytes.length) problems.push(`${where}: ${bytes.length - at} bytes after the End action`);
  return records;
}

function enumNamer(swf) {
  const byKey = {
    blendMode: swf.BlendMode, align: swf.text.TextAlignment, spread: swf.GradientSpread,
    colorSpace: swf.ColorSpace, startCap: swf.CapStyle, endCap: swf.CapStyle,
  };
  // The enum of a "type" field depends on where the object sits.
  const typeEnum = { tags: swf.TagType, fill: swf.FillStyleType, records: swf.ShapeRecordType,
    join: swf.JoinStyleType, filters: swf.FilterType };
  return { byKey, typeEnum };
}

function toJson(value, names, key, problems, where) {
  if (value === undefined || value === null) return undefined;
  if (typeof value === "bigint") return Number(value);
  if (value instanceof Uint8Array) return hex(value);
  if (ArrayBuffer.isView(value)) return Array.from(value, Number);
  if (Array.isArray(value))
    return value.map((v) => toJson(v, names, key, problems, where)).filter((v) => v !== undefined);
  if (typeof value === "object") {
    if (typeof value.epsilons === "number" && typeof value.constructor.fracBits === "number") return value.epsilons;
    const out = {};
    for (const [k, v] of Object.entries(value)) {
      let j;
      if (k === "type" && typeof v === "number" && names.typeEnum[key]) j = names.typeEnum[key][v] ?? v;
      else if (typeof v === "number" && names.byKey[k]) j = names.byKey[k][v] ?? v;
      else j = toJson(v, names, k, problems, where);
      if (j !== undefined) out[k] = j;
      if (k === "actions" && v instanceof Uint8Array) out.actionRecords = decodeActions(v, where, problems);
    }
    return out;
  }
  return value;
}

async function main() {
  const args = process.argv.slice(2);
  const lenient = args.includes("--lenient");
  const file = args.find((a) => !a.startsWith("--"));
  if (!file) throw new Error("usage: swfdump.mjs [--lenient] FILE");
  const load = modules();
  const parser = await load("swf-parser");
  const { parseHeader } = await load("swf-parser/parsers/header");
  const tagParsers = await load("swf-parser/parsers/tags");
  const { ReadableStream } = await load("@open-flash/stream");
  const swf = parser.swf;
  const names = enumNamer(swf);

  // Remember the stream each tag body is read from, to see what is left unread.
  const taken = [];
  const take = ReadableStream.prototype.take;
  ReadableStream.prototype.take = function (length) {
    const s = take.call(this, length);
    taken.push(s);
    return s;
  };

  const file_ = fs.readFileSync(file);
  const problems = [];
  if (file_.length < 8) throw new Error(`${file_.length} bytes is too short for an SWF file`);
  const signature = file_.subarray(0, 3).toString("latin1");
  const version = file_[3];
  const fileLength = file_.readUInt32LE(4);
  let body;
  if (signature === "FWS") body = file_.subarray(8);
  else if (signature === "CWS") {
    try {
      body = zlib.inflateSync(file_.subarray(8));
    } catch (e) {
      throw new Error(`the compressed body does not inflate: ${e.message}`);
    }
  } else throw new Error(`unsupported signature ${JSON.stringify(signature)}`);
  if (fileLength !== 8 + body.length)
    problems.push(`the header gives file length ${fileLength}, the file has ${8 + body.length} bytes uncompressed`);

  const hs = new ReadableStream(body);
  const header = parseHeader(hs, version);
  const headerEnd = hs.bytePos;
  if (headerEnd > body.length) throw new Error("the file ends inside its header");

  // The parser stops a glyph-less DefineFont2 after its glyph count; what may
  // follow is the code table offset and an empty layout, checked here.
  function deviceFontTail(b, label, parsed) {
    const flags = b[2];
    const wideOffsets = (flags & 0x08) !== 0, wideCodes = (flags & 0x04) !== 0, hasLayout = (flags & 0x80) !== 0;
    let at = 5 + b[4] + 2;
    if (at === b.length) return;
    const offsetSize = wideOffsets ? 4 : 2;
    if (at + offsetSize > b.length) return problems.push(`${label}: code table offset is cut off`);
    const codeTableOffset = wideOffsets ? b.readUInt32LE(at) : b.readUInt16LE(at);
    at += offsetSize;
    parsed.codeTableOffset = codeTableOffset;
    if (codeTableOffset !== offsetSize)
      problems.push(`${label}: code table offset ${codeTableOffset}, the table starts at ${offsetSize}`);
    if (hasLayout) {
      if (at + 8 > b.length) return problems.push(`${label}: font layout is cut off`);
      const kernings = b.readUInt16LE(at + 6);
      at += 8 + kernings * (wideCodes ? 6 : 4);
    }
    if (at !== b.length) problems.push(`${label}: ${b.length - at} bytes after the device font's fields`);
  }

  // The parser hides why a tag failed; its own function for the tag says.
  function whyNot(code, name, bytes) {
    const fn = tagParsers[`parse${name.replace("JPEG", "Jpeg")}`];
    if (typeof fn !== "function") return "";
    try {
      fn(new ReadableStream(bytes), version);
    } catch (e) {
      return ` (${e.name}: ${e.message})`;
    }
    return "";
  }

  const defined = new Set();

  // Walks the tags in body[start, end), checking the record structure.
  function walk(start, end, where, inSprite) {
    const tags = [];
    let at = start;
    let ended = false;
    let frames = 0;
    const depths = new Set();
    while (at < end) {
      const offset = at;
      if (at + 2 > end) throw new Error(`${where}: tag header at ${offset} is cut off`);
      const word = body.readUInt16LE(at);
      at += 2;
      const code = word >> 6;
      let length = word & 0x3f;
      if (length === 0x3f) {
        if (at + 4 > end) throw new Error(`${where}: long tag header at ${offset} is cut off`);
        length = body.readUInt32LE(at);
        at += 4;
      }
      const name = TAG_NAMES[code] ?? `Unknown${code}`;
      const label = `${where} tag #${tags.length} ${name} (code ${code}) at ${offset}`;
      if (at + length > end) throw new Error(`${label}: body of ${length} bytes runs past the end by ${at + length - end}`);
      const bodyStart = at;
      at += length;
      if (code === 0) {
        if (length !== 0) problems.push(`${label}: End tag with a ${length}-byte body`);
        ended = true;
        break;
      }
      if (TAG_VERSION[code] > version) problems.push(`${label}: needs file version ${TAG_VERSION[code]}, the file is ${version}`);
      if (inSprite && !SPRITE_TAGS.has(code)) problems.push(`${label}: not allowed inside a movie clip`);

      taken.length = 0;
      const parsed = parser.parseTag(new Uint8Array(body.buffer, body.byteOffset + offset, at - offset), version);
      const bodyStream = taken[0];
      let rawId;
      if (!parsed || parsed.type === swf.TagType.Raw || parsed.type === swf.TagType.RawBody) {
        problems.push(`${label}: the parser cannot decode it${whyNot(code, name, body.subarray(bodyStart, bodyStart + length))}`);
        if (name.startsWith("Define") && length >= 2) rawId = body.readUInt16LE(bodyStart);
      } else if (code === 48 && !parsed.glyphs) {
        deviceFontTail(body.subarray(bodyStart, bodyStart + length), label, parsed);
      } else if (bodyStream && bodyStream.available() > 0) {
        problems.push(`${label}: ${bodyStream.available()} of ${length} body bytes left unread`);
      }
      const tag = { code, tag: name, length, ...(toJson(parsed ?? {}, names, "tags", problems, label) ?? {}) };
      if (rawId !== undefined) tag.id = rawId;

      if (code === 39 && length >= 4) {
        const spriteFrames = body.readUInt16LE(bodyStart + 2);
        const inner = walk(bodyStart + 4, bodyStart + length, `sprite ${body.readUInt16LE(bodyStart)}`, true);
        tag.tags = inner.tags;
        if (inner.frames !== spriteFrames)
          problems.push(`${label}: says ${spriteFrames} frames, its timeline has ${inner.frames}`);
      }
      if (code === 1) frames++;

      // Ids: definitions come before use and are never reused.
      const isDefinition = typeof tag.id === "number" && name.startsWith("Define") && !NOT_DEFINITIONS.has(name);
      if (isDefinition && defined.has(tag.id)) problems.push(`${label}: character id ${tag.id} is defined twice`);
      const use = (id, what) => {
        if (id !== undefined && id !== 0xffff && !defined.has(id)) problems.push(`${label}: ${what} uses id ${id} before it is defined`);
      };
      if (tag.type === "PlaceObject") {
        use(tag.characterId, "placement");
        const busy = depths.has(tag.depth);
        if (!tag.isUpdate && tag.characterId !== undefined && busy) problems.push(`${label}: places at depth ${tag.depth}, which is taken`);
        if (tag.isUpdate && tag.characterId === undefined && !busy) problems.push(`${label}: moves depth ${tag.depth}, which is empty`);
        depths.add(tag.depth);
      } else if (tag.type === "RemoveObject") {
        if (!depths.delete(tag.depth)) problems.push(`${label}: removes depth ${tag.depth}, which is empty`);
      } else if (tag.type === "DefineButton") {
        for (const r of tag.records ?? []) use(r.characterId, "button record");
      } else if (tag.type === "DefineDynamicText") {
        use(tag.fontId, "text field");
      }
      for (const f of [...(tag.shape?.initialStyles?.fill ?? []), ...(tag.shape?.records ?? []).flatMap((r) => r.newStyles?.fill ?? [])])
        if (f.type === "Bitmap") use(f.bitmapId, "bitmap fill");
      if (isDefinition) defined.add(tag.id);
      tags.push(tag);
    }
    if (!ended) problems.push(`${where}: no End tag`);
    else if (at !== end) problems.push(`${where}: ${end - at} bytes after the End tag`);
    return { tags, frames };
  }

  const { tags, frames } = walk(headerEnd, body.length, "movie", false);
  if (frames !== header.frameCount) problems.push(`the header says ${header.frameCount} frames, the timeline has ${frames}`);

  // The parser's own reading of the whole file has to agree with the walk.
  const whole = parser.parseSwf(new Uint8Array(file_.buffer, file_.byteOffset, file_.byteLength));
  if (whole.tags.length !== tags.length)
    problems.push(`the parser reads ${whole.tags.length} top-level tags, the walk ${tags.length}`);

  const out = {
    header: {
      signature,
      compression: signature === "CWS" ? "deflate" : "none",
      version,
      fileLength,
      frameSize: header.frameSize,
      frameRate: header.frameRate.epsilons / 256,
      frameRateRaw: header.frameRate.epsilons,
      frameCount: header.frameCount,
    },
    tags,
  };
  if (lenient) out.problems = problems;
  else if (problems.length) {
    process.stderr.write(`swfdump: ${file}:\n${problems.map((p) => `  ${p}\n`).join("")}`);
    process.exitCode = 1;
    return;
  }
  process.stdout.write(JSON.stringify(out, null, 1) + "\n");
}

main().catch((e) => {
  const file = process.argv.slice(2).find((a) => !a.startsWith("--"));
  process.stderr.write(`swfdump: ${file ? file + ": " : ""}${e.message}\n`);
  process.exitCode = 1;
});
