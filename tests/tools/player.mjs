#!/usr/bin/env node
// Plays SWF files in the Ruffle web player inside headless Chromium, or
// banner pages exported to HTML5 in Chromium alone, and writes PNG
// screenshots of chosen frames.
//
//   node player.mjs JOB.json        one job from a file ("-" or none: stdin)
//   node player.mjs --serve         one browser, newline-separated jobs on
//                                   stdin, one JSON result line per job
//
// A job: {"swf": "/abs/movie.swf", "width": 400, "height": 300,
//         "captures": [{"frame": 1, "png": "/abs/f1.png"}, ...],
//         "click": {"x": 10, "y": 10, "afterFrame": 1}}
// width/height default to the movie's stage size. A banner page instead:
//   {"page": "/abs/banner.html", "query": "?clickTag=...", "rate": 12,
//    "width": 400, "height": 300, "captures": [...], "click": {...},
//    "lag": {"afterFrame": 3, "intervals": 3},
//    "host": "window.clickTag = '...';", "probe": "window.clickTag"}
// A lag makes the clock step once by that many intervals after the frame
// shows, as a browser does when a frame comes late. "host" runs before any
// script of the page, as an ad server's own script would; "probe" is an
// expression evaluated once the page shows its first frame, its value
// given back as "probed".
// The result:
//   {"ok": true, "captures": [...], "popups": [urls], "blocked": [urls],
//    "console": [messages], "windows": n, "requests": [urls], "probed": v}
//   or   {"ok": false, "error": "...", ...}
// "windows" counts the new windows opened, also blank ones; "requests" lists
// what a banner page asked for besides itself (data: URIs are not requests).
//
// Time is virtual. The page's requestAnimationFrame, performance.now and
// Date.now are replaced before any script runs, and the player only advances
// when this script steps the clock, so a capture shows exactly one frame.
//
// Frame rule (checked on a movie whose frames differ visibly: the
// PlayerClock test in tests/swf/player_test.cpp). The clock reads 0 ms until
// the movie has loaded. The player measures its first callback from time 0
// and runs frame n once n intervals (1000/rate ms) have passed, so a clock
// that does not start at 0 makes the first callback jump frames. The first
// step is therefore 1.5 intervals and every later one 1 interval: after k
// steps the clock reads (k + 0.5) intervals, half-way between boundaries, and
// frame k shows (clips advance with the root, one frame per step). A capture
// of frame N is taken after N steps. A click given with afterFrame F happens
// once frame F shows, with no step between press and release.
//
// A banner page plays by the same clock. Its runtime shows frame 1 when it
// starts (at clock 0, once its pictures are decoded) and then the frame whose
// interval the clock is in, so the first step is 0.5 intervals and every later
// one 1 interval: after k steps the clock reads (k - 0.5) intervals and frame
// k shows. The page says which frame it shows in its canvas's data-frame
// attribute; each capture reports it as "shown", and as "asking" whether the
// page still asks for animation frames (a banner that has stopped does not;
// the clock moves on without it).
//
// The page and the player come from a server on 127.0.0.1; every other
// request is answered by the routing (navigations get an empty page, the rest
// are aborted) and listed in "blocked", so nothing reaches the network.

import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import readline from "node:readline";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

function toolsDir() {
  const candidates = [process.env.ZOLT_TOOLS_DIR, here].filter(Boolean).map((d) => path.resolve(d));
  for (const dir of candidates) {
    if (fs.existsSync(path.join(dir, "node_modules", "playwright-core"))) return dir;
  }
  throw new Error(
    `the player's node modules are missing (looked in ${candidates.join(", ")}); ` +
      "run tests/tools/install.sh BUILD_DIR (the README's test command does it)");
}

function findChromium() {
  if (process.env.ZOLT_CHROMIUM) return process.env.ZOLT_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error("chromium is not on PATH and ZOLT_CHROMIUM is not set; run tests/tools/install.sh");
}

// Frame rate and stage size straight from the file header.
function readHeader(bytes) {
  const sig = bytes.subarray(0, 3).toString("latin1");
  let body;
  if (sig === "FWS") body = bytes.subarray(8);
  else if (sig === "CWS") body = zlib.inflateSync(bytes.subarray(8));
  else throw new Error(`not an SWF file (signature ${JSON.stringify(sig)})`);
  const nbits = body[0] >> 3;
  let bit = 5;
  const read = () => {
    let v = 0;
    for (let i = 0; i < nbits; i++, bit++) v = (v << 1) | ((body[bit >> 3] >> (7 - (bit & 7))) & 1);
    return nbits && v & (1 << (nbits - 1)) ? v - (1 << nbits) : v;
  };
  const [xMin, xMax, yMin, yMax] = [read(), read(), read(), read()];
  const at = Math.ceil(bit / 8);
  const rate = body.readUInt16LE(at) / 256;
  return { width: Math.round((xMax - xMin) / 20), height: Math.round((yMax - yMin) / 20), rate };
}

const CLOCK = `(() => {
  let now = 0;
  const epoch = 1700000000000;
  let next = 1;
  let pending = new Map();
  window.requestAnimationFrame = (cb) => { const id = next++; pending.set(id, cb); return id; };
  window.cancelAnimationFrame = (id) => { pending.delete(id); };
  performance.now = () => now;
  Date.now = () => epoch + now;
  window.__zoltClock = {
    pending() { return pending.size; },
    step(ms) {
      now += ms;
      const due = pending;
      pending = new Map();
      for (const cb of due.values()) cb(now);
      return due.size;
    },
  };
})();`;

function pageHtml(width, height) {
  const config = {
    publicPath: "/ruffle/",
    polyfills: false,
    autoplay: "on",
    unmuteOverlay: "hidden",
    splashScreen: false,
    letterbox: "off",
    scale: "noscale",
    salign: "TL",
    forceAlign: true,
    // The WebGL path shows an overlay on software GL that eats the first click.
    preferredRenderer: "canvas",
    contextMenu: "off",
    showSwfDownload: false,
    warnOnUnsupportedContent: false,
    upgradeToHttps: false,
    openUrlMode: "allow",
    logLevel: "warn",
  };
  return `<!doctype html>
<html><head><meta charset="utf-8">
<style>html,body{margin:0;padding:0;overflow:hidden;background:#808080}
#stage{position:absolute;left:0;top:0;width:${width}px;height:${height}px}</style>
<script>window.RufflePlayer = {config: ${JSON.stringify(config)}};
window.__zolt = {state: "loading", error: null};</script>
<script src="/ruffle/ruffle.js"></script>
</head><body><div id="stage"></div>
<script>
window.addEventListener("load", () => {
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = "${width}px";
  player.style.height = "${height}px";
  player.style.display = "block";
  document.getElementById("stage").appendChild(player);
  player.addEventListener("loadeddata", () => { window.__zolt.state = "loaded"; });
  player.ruffle().load({url: "movie.swf"}).catch((e) => {
    window.__zolt.state = "error";
    window.__zolt.error = String(e);
  });
});
</script></body></html>`;
}

const MIME = { ".js": "text/javascript", ".wasm": "application/wasm", ".map": "application/json" };

function startServer(modulesDir) {
  const ruffleDir = path.join(modulesDir, "node_modules", "@ruffle-rs", "ruffle");
  const jobs = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const send = (status, type, body) => {
      res.writeHead(status, { "Content-Type": type, "Cache-Control": "no-store" });
      res.end(body);
    };
    let m;
    if ((m = url.pathname.match(/^\/ruffle\/([\w.-]+)$/))) {
      const file = path.join(ruffleDir, m[1]);
      if (!fs.existsSync(file)) return send(404, "text/plain", "missing");
      return send(200, MIME[path.extname(file)] || "application/octet-stream", fs.readFileSync(file));
    }
    if ((m = url.pathname.match(/^\/job\/(\d+)\/(index\.html|movie\.swf)$/))) {
      const job = jobs.get(Number(m[1]));
      if (!job) return send(404, "text/plain", "no such job");
      if (m[2] === "index.html") return send(200, "text/html; charset=utf-8", job.html);
      if (!job.bytes) return send(404, "text/plain", "no movie in this job");
      return send(200, "application/x-shockwave-flash", job.bytes);
    }
    send(404, "text/plain", "not found");
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => resolve({ server, jobs, origin: `http://127.0.0.1:${server.address().port}` }));
  });
}

async function launch(modulesDir) {
  const req = createRequire(path.join(modulesDir, "package.json"));
  const { chromium } = req("playwright-core");
  const executablePath = findChromium();
  try {
    return await chromium.launch({
      executablePath,
      headless: true,
      args: [
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-default-apps",
        "--disable-extensions",
        // Even a request the routing missed can only resolve to loopback.
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
      ],
    });
  } catch (e) {
    throw new Error(`Chromium could not start (${executablePath}): ${e.message}`);
  }
}

let jobCounter = 0;

async function runJob(browser, srv, job) {
  const consoleLog = [];
  const popups = [];
  const blocked = [];
  const requests = [];
  const result = { ok: false, captures: [], popups, blocked, console: consoleLog, windows: 0, requests };
  const banner = job && typeof job.page === "string";
  if (!job || (!banner && typeof job.swf !== "string"))
    throw new Error('the job needs "swf" or "page": a file path');
  let width, height, interval, served;
  if (banner) {
    if (!(job.rate > 0)) throw new Error('a page job needs its "rate"');
    width = job.width;
    height = job.height;
    if (!(width > 0 && height > 0)) throw new Error('a page job needs its "width" and "height"');
    interval = 1000 / job.rate;
    served = { html: fs.readFileSync(job.page, "utf8") };
  } else {
    const bytes = fs.readFileSync(job.swf);
    const header = readHeader(bytes);
    width = job.width ?? header.width;
    height = job.height ?? header.height;
    if (!(header.rate > 0)) throw new Error("the movie's frame rate is 0; the clock needs a rate");
    interval = 1000 / header.rate;
    served = { html: pageHtml(width, height), bytes };
  }
  const id = ++jobCounter;
  srv.jobs.set(id, served);

  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: 1,
    serviceWorkers: "block",
  });
  try {
    await context.addInitScript(CLOCK);
    if (banner && typeof job.host === "string") await context.addInitScript(job.host);
    await context.route("**/*", (route) => {
      const request = route.request();
      const url = request.url();
      if (url.startsWith(srv.origin + "/")) return route.continue();
      blocked.push(url);
      if (request.isNavigationRequest())
        return route.fulfill({ status: 200, contentType: "text/html", body: "<!doctype html><title></title>" });
      return route.abort("blockedbyclient");
    });
    const page = await context.newPage();
    const popup = (url) => {
      if (url && url !== "about:blank" && !popups.includes(url)) popups.push(url);
    };
    context.on("page", (p) => {
      if (p === page) return;
      result.windows++;
      popup(p.url());
      p.on("framenavigated", (f) => {
        if (f === p.mainFrame()) popup(f.url());
      });
    });
    page.on("console", (m) => {
      if (m.type() === "error" || m.type() === "warning") consoleLog.push(`${m.type()}: ${m.text()}`);
    });
    page.on("pageerror", (e) => consoleLog.push(`pageerror: ${e.message}`));

    const pageUrl = `${srv.origin}/job/${id}/index.html${banner ? job.query || "" : ""}`;
    if (banner)
      page.on("request", (r) => {
        const url = r.url();
        if (url !== pageUrl && !url.startsWith("data:")) requests.push(url);
      });
    await page.goto(pageUrl, { waitUntil: "load" });
    // The clock is ours, so polling must not ride on animation frames.
    if (banner) {
      await page
        .waitForFunction(() => document.querySelector("canvas[data-frame]"), null, { polling: 50, timeout: 30000 })
        .catch(() => {
          throw new Error("the banner page never showed a frame");
        });
      if (typeof job.probe === "string") result.probed = await page.evaluate(job.probe);
    } else {
      await page.waitForFunction(() => window.__zolt.state !== "loading", null, { polling: 50, timeout: 30000 });
      const state = await page.evaluate(() => window.__zolt);
      if (state.state !== "loaded") throw new Error(`the player did not load the movie: ${state.error}`);
    }

    let shown = 0; // frame on screen, per the frame rules above
    const firstStep = banner ? 0.5 * interval : 1.5 * interval;
    const stepTo = async (frame) => {
      while (shown < frame) {
        // The player asks for its next callback from the last one, or soon
        // after loading. A banner page asks from within the callback, or
        // not at all once it has stopped.
        if (!banner)
          await page
            .waitForFunction(() => window.__zoltClock.pending() > 0, null, { polling: 20, timeout: 10000 })
            .catch(() => {
              throw new Error(`the player asked for no animation frame after frame ${shown}`);
            });
        let steps = 1;
        if (job.lag && shown > 0 && shown === job.lag.afterFrame) steps = Math.max(1, job.lag.intervals | 0);
        await page.evaluate((ms) => window.__zoltClock.step(ms), shown === 0 ? firstStep : steps * interval);
        shown += steps;
      }
    };

    const events = [...(job.captures || []).map((c) => ({ kind: "capture", frame: c.frame, c }))];
    if (job.click) events.push({ kind: "click", frame: job.click.afterFrame ?? 1, c: job.click });
    // Stable sort: a click after frame F comes after F's captures.
    events.sort((a, b) => a.frame - b.frame || (a.kind === "capture" ? -1 : 1));
    for (const e of events) {
      if (!Number.isInteger(e.frame) || e.frame < 1) throw new Error(`bad frame ${e.frame}`);
      if (e.frame < shown) throw new Error(`frame ${e.frame} is already past (frame ${shown} shows)`);
      await stepTo(e.frame);
      if (e.kind === "capture") {
        await page.screenshot({ path: e.c.png, clip: { x: 0, y: 0, width, height } });
        const capture = { frame: e.frame, png: e.c.png };
        if (banner) {
          capture.shown = await page.evaluate(() => Number(document.querySelector("canvas").getAttribute("data-frame")));
          capture.asking = await page.evaluate(() => window.__zoltClock.pending() > 0);
        }
        result.captures.push(capture);
      } else {
        // A banner page opens its window from the press itself, at once.
        const popup = context.waitForEvent("page", { timeout: banner ? 1500 : 5000 }).catch(() => null);
        await page.mouse.move(e.c.x, e.c.y);
        await page.mouse.down();
        await page.mouse.up();
        const p = await popup;
        if (p) await p.waitForLoadState("load", { timeout: 5000 }).catch(() => {});
      }
    }
    result.ok = true;
    return result;
  } catch (e) {
    result.error = e.message;
    return result;
  } finally {
    srv.jobs.delete(id);
    await context.close().catch(() => {});
  }
}

async function main() {
  const args = process.argv.slice(2);
  const serve = args.includes("--serve");
  const file = args.find((a) => a !== "--serve");
  let browser, srv;
  const setup = (async () => {
    const dir = toolsDir();
    srv = await startServer(dir);
    browser = await launch(dir);
  })();
  const run = async (job) => {
    try {
      await setup;
      return await runJob(browser, srv, job);
    } catch (e) {
      return { ok: false, error: e.message, captures: [], popups: [], blocked: [], console: [], windows: 0, requests: [] };
    }
  };
  let failed = false;
  if (serve) {
    const rl = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
    for await (const line of rl) {
      if (!line.trim()) continue;
      let res;
      try {
        res = await run(JSON.parse(line));
      } catch (e) {
        res = { ok: false, error: `bad job: ${e.message}` };
      }
      failed ||= !res.ok;
      process.stdout.write(JSON.stringify(res) + "\n");
    }
  } else {
    const text = fs.readFileSync(file && file !== "-" ? file : 0, "utf8");
    const res = await run(JSON.parse(text));
    process.stdout.write(JSON.stringify(res, null, 2) + "\n");
    if (!res.ok) {
      process.stderr.write(`player: ${res.error}\n`);
      failed = true;
    }
  }
  await setup.catch(() => {});
  if (browser) await browser.close().catch(() => {});
  if (srv) srv.server.close();
  process.exitCode = failed && !serve ? 1 : 0;
}

main().catch((e) => {
  process.stderr.write(`player: ${e.stack || e}\n`);
  process.exit(1);
});
