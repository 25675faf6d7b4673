// Plays the banner in #zolt-banner from the JSON in #zolt-banner-data. Each
// layer shows its latest keyframe; between two keyframes joined by a tween
// it shows in-betweens made as the editor makes them. Shapes are flattened
// as the editor flattens them, so the page draws the editor's pixels.
(function () {
  "use strict";
  var D = JSON.parse(document.getElementById("zolt-banner-data").textContent);
  var cv = document.getElementById("zolt-banner");
  var ctx = cv.getContext("2d");
  var fr = Math.fround;
  var W = D.w, H = D.h, N = Math.max(1, D.frames | 0);
  var step = 1000 / (D.rate > 0 ? D.rate : 12);
  var DEG = 180 / 3.14159265 * Math.PI / 180; // the editor's brush turn per radian
  var dpr = Math.max(1, window.devicePixelRatio || 1);
  var pics = D.pics.map(function (uri) { var i = new Image(); i.src = uri; return i; });
  var ascents = {};

  function rgb(c) { return "rgb(" + (c >>> 16 & 255) + "," + (c >>> 8 & 255) + "," + (c & 255) + ")"; }
  function argb(c) { return "rgba(" + (c >>> 16 & 255) + "," + (c >>> 8 & 255) + "," + (c & 255) + "," + (c >>> 24) / 255 + ")"; }
  function mix(a, b, t) { return fr((b - a) * t + a); }
  function blend(a, b, t) {
    var c = 0;
    for (var s = 0; s < 24; s += 8) c |= Math.round((a >> s & 255) + ((b >> s & 255) - (a >> s & 255)) * t) << s;
    return c;
  }
  // A tween's easing ("ez": the curve's inner points) solved step for step as
  // timeline/easing.cpp solves it.
  function bz(a, b, s) { var u = 1 - s; return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s; }
  function eased(z, t) {
    if (!z || t <= 0 || t >= 1) return t;
    var s = t, i, e, u, lo = 0, hi = 1;
    for (i = 0; i < 8; i++) {
      e = bz(z[0], z[2], s) - t;
      if (Math.abs(e) < 1e-9) return bz(z[1], z[3], s);
      u = 1 - s; u = 3 * u * u * z[0] + 6 * u * s * (z[2] - z[0]) + 3 * s * s * (1 - z[2]);
      if (Math.abs(u) < 1e-6) break;
      s -= e / u;
    }
    for (s = t, i = 0; i < 60 && Math.abs((e = bz(z[0], z[2], s)) - t) >= 1e-9; i++) {
      if (e < t) lo = s; else hi = s;
      s = (lo + hi) / 2;
    }
    return bz(z[1], z[3], s);
  }
  function mulDiv(a, b, c) { var v = a * b / c; return v < 0 ? -Math.round(-v) : Math.round(v); }

  D.layers.forEach(function (keys) {
    keys.forEach(function (k) {
      k.items.forEach(function (o) {
        o.x = fr(o.x); o.y = fr(o.y); o.a = fr(o.a || 0); o.s = fr(o.s === undefined ? 1 : o.s);
        o.op = fr(o.op === undefined ? 100 : o.op);
        if (o.pts) o.pts = o.pts.map(fr);
        if (o.size !== undefined) o.size = fr(o.size);
      });
    });
  });

  // The editor's point budget: an outline gets about MAX_POINTS points at
  // most, however large, by halving each of its quadratic pieces at most
  // depthFor(pieces) times.
  var MAX_POINTS = 8192, MAX_DEPTH = 13;
  function depthFor(pieces) {
    var d = 1;
    while (d < MAX_DEPTH && (2 << d) * Math.max(pieces, 1) <= MAX_POINTS) d++;
    return d;
  }

  // One quadratic piece, split at its middle until its ends lie within 2
  // pixels of it or d halvings are spent; float storage, double arithmetic.
  // Both halves come from one de Casteljau step.
  function quad(out, ax, ay, bx, by, cx, cy, d) {
    var mx = fr((bx * 2 + ax + cx) / 4), my = fr((by * 2 + ay + cy) / 4);
    var px = fr(.5 * ax + .5 * bx), py = fr(.5 * ay + .5 * by), qx = fr(.5 * bx + .5 * cx), qy = fr(.5 * by + .5 * cy);
    var hx = fr(.5 * px + .5 * qx), hy = fr(.5 * py + .5 * qy);
    if (d > 1 && (ax - mx) * (ax - mx) + (ay - my) * (ay - my) > 4) quad(out, ax, ay, px, py, hx, hy, d - 1);
    out.push(mx, my);
    if (d > 1 && (cx - mx) * (cx - mx) + (cy - my) * (cy - my) > 4) quad(out, hx, hy, qx, qy, cx, cy, d - 1);
  }

  // The outline in window pixels: each cubic as two quadratics, truncated;
  // kept with the item, which is kept too (in-betweens with their frame).
  function outline(o) {
    if (o.poly) return o.poly;
    var P = o.pts, n = P.length / 2, c = Math.cos(o.a) * o.s, s = Math.sin(o.a) * o.s, poly = [];
    var d = depthFor(2 * Math.max(Math.floor(n / 3), 1));
    var m = function (i) { return [fr(P[2 * i] * c - P[2 * i + 1] * s), fr(P[2 * i] * s + P[2 * i + 1] * c)]; };
    for (var i = 0; i + 2 < n; i += 3) {
      var p0 = m(i), p1 = m(i + 1), p2 = m(i + 2), p3 = m(i === n - 3 ? 0 : i + 3), f = [p0[0], p0[1]];
      var ax = fr((p0[0] + p1[0]) / 2), ay = fr((p0[1] + p1[1]) / 2);
      var bx = fr((p2[0] + p3[0]) / 2), by = fr((p2[1] + p3[1]) / 2);
      var mx = fr(((p2[0] + p3[0]) / 2 + ax) / 2), my = fr(((p2[1] + p3[1]) / 2 + ay) / 2);
      quad(f, p0[0], p0[1], ax, ay, mx, my, d);
      quad(f, mx, my, bx, by, p3[0], p3[1], d);
      for (var k = 0; k < f.length; k += 2) poly.push(Math.trunc(o.x + f[k]), Math.trunc(o.y + f[k + 1]));
    }
    return (o.poly = poly);
  }

  function base() { ctx.setTransform(dpr, 0, 0, dpr, -D.ox * dpr, -D.oy * dpr); }

  function drawPath(o) {
    var p = outline(o), g = o.g, i;
    if (p.length < 2) return;
    base();
    // The editor fills a solid shape unsmoothed, with its outline in the
    // pixels right of and below each edge: the outline drawn through pixel
    // centres covers the same pixels.
    if (!g) ctx.translate(.5, .5);
    ctx.beginPath();
    ctx.moveTo(p[0], p[1]);
    for (i = 2; i < p.length; i += 2) ctx.lineTo(p[i], p[i + 1]);
    ctx.closePath();
    if (g) {
      // The brush: gradient space scaled, turned, then moved to the centre.
      var gx = g.gx, gy = g.gy;
      if (g.lin) {
        var c = Math.cos(o.a) * o.s, s = Math.sin(o.a) * o.s;
        gx = fr(g.gx * c - g.gy * s); gy = fr(g.gx * s + g.gy * c);
      }
      ctx.translate(gx + o.x, gy + o.y);
      ctx.rotate(o.a * DEG);
      ctx.scale(o.s, o.s);
      var r = g.circle, e = g.seg;
      var grad = r ? ctx.createRadialGradient(r[0], r[1], 0, r[0], r[1], r[2]) : ctx.createLinearGradient(e[0], 0, e[1], 0);
      for (i = 0; i < g.stops.length; i += 2) grad.addColorStop(Math.min(1, Math.max(0, g.stops[i])), argb(g.stops[i + 1]));
      ctx.fillStyle = grad;
      ctx.fill("evenodd");
      base();
      ctx.lineJoin = "bevel";
    } else {
      ctx.fillStyle = rgb(o.fill);
      ctx.fill("evenodd");
      ctx.lineJoin = "miter";
      ctx.miterLimit = 2;
    }
    ctx.lineWidth = 1;
    ctx.strokeStyle = rgb(o.line);
    ctx.stroke();
  }

  function drawText(o) {
    var px = Math.max(1, Math.abs(mulDiv(Math.trunc(o.size), 96, 72))), font = px + "px " + o.font;
    base();
    ctx.font = font;
    if (!(font in ascents)) ascents[font] = Math.round(ctx.measureText("Hg").fontBoundingBoxAscent || px * .9);
    ctx.fillStyle = rgb(o.color);
    ctx.textBaseline = "alphabetic";
    o.lines.forEach(function (line, i) {
      ctx.fillText(line, Math.trunc(o.x + 2), Math.trunc(o.y + i * o.size * 3.6) + ascents[font]);
    });
  }

  function drawPicture(o) {
    var img = pics[o.pic];
    if (!img || !img.complete || !img.naturalWidth) return;
    base();
    ctx.translate(o.x, o.y);
    ctx.rotate(o.a * DEG);
    ctx.scale(o.s, o.s);
    ctx.drawImage(img, 0, 0);
  }

  // The in-between i (0 the first) of o on its way to p, at the eased t, as
  // the editor makes it: what cannot pass its ends follows t held in 0..1.
  function tween(o, p, t, i) {
    var c = {}, k, h = Math.min(1, Math.max(0, t));
    for (k in o) if (k !== "poly") c[k] = o[k];
    c.x = mix(o.x, p.x, t);
    c.y = mix(o.y, p.y, t);
    c.op = mix(o.op, p.op, h);
    if (o.k === "text") {
      c.a = 0; c.s = 1;
      if (p.k === "text") c.size = mix(o.size, p.size, h);
      return c;
    }
    c.a = mix(o.a, p.a, t);
    c.s = mix(o.s, p.s, t);
    if (o.k === "path" && p.k === "path") {
      var a = o.pts, b = p.pts, n = Math.min(a.length, b.length), same = a.length === b.length;
      c.pts = a.slice();
      for (k = 0; k < n; k++) { c.pts[k] = fr(a[k] + (b[k] - a[k]) * h); same = same && a[k] === b[k]; }
      // A changing outline morphs: its colours blending on the way, and its
      // gradient as listed for each in-between.
      if (!same && a.length === b.length && a.length >= 6) {
        if (o.gm) c.g = o.gm[i]; else delete c.g;
        c.fill = blend(o.fill, p.fill, h);
        c.line = blend(o.line, p.line, h);
      }
    }
    return c;
  }

  // A frame's items: its keyframe's, or the in-betweens made once for it and
  // kept, outlines and all, as the editor keeps its generated frames.
  function items(keys, f) {
    for (var k = keys.length - 1; k >= 0 && keys[k].f > f; k--);
    if (k < 0) return [];
    var K = keys[k], P = keys[k + 1];
    if (K.f === f || !K.tw || !P) return K.items;
    K.made = K.made || {};
    if (K.made[f]) return K.made[f];
    var t = eased(K.ez, (f - K.f) / (P.f - K.f)), out = [];
    for (var i = 0; i < Math.min(K.items.length, P.items.length); i++) out.push(tween(K.items[i], P.items[i], t, f - K.f - 1));
    return (K.made[f] = out);
  }

  function draw(f) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = rgb(D.bg);
    ctx.fillRect(0, 0, cv.width, cv.height);
    D.layers.forEach(function (keys) {
      items(keys, f).forEach(function (o) {
        ctx.save();
        if (o.op !== 100) ctx.globalAlpha = Math.min(1, Math.max(0, o.op / 100));
        if (o.k === "path") drawPath(o); else if (o.k === "text") drawText(o); else drawPicture(o);
        ctx.restore();
      });
    });
    cv.setAttribute("data-frame", f);
  }

  // The frame is chosen by the time since the start, so a late frame is
  // skipped rather than everything after it delayed. Once the last pass has
  // reached its end frame's time, however late, that frame stays.
  var end = Math.min(Math.max(1, D.end | 0), N), last = D.plays > 0 ? (D.plays - 1) * N + end - 1 : -1;
  var t0, shown;
  function tick(now) {
    var s = Math.floor(Math.max(0, now - t0) / step), done = last >= 0 && s >= last, f = done ? end - 1 : s % N;
    if (f !== shown) draw((shown = f) + 1);
    if (!done) requestAnimationFrame(tick);
  }
  function start() {
    tick(t0 = performance.now());
  }

  // A press opens the host's clickTag (window.clickTag, or the declared
  // address it replaced, which the policy then refuses to run: read from
  // its text), else the page's clickTag parameter, else the movie's
  // address; only an http or https one.
  function host() {
    var v = window.clickTag, e = document.getElementById("zolt-clicktag"), m;
    if (typeof v !== "string" || v === D.url) v = (m = e && /clickTag\s*=\s*"([^"\\]*)"/.exec(e.textContent)) && m[1];
    return v && v !== D.url ? v : null;
  }
  function address() {
    var u = host(), p;
    if (u === null) new URLSearchParams(location.search).forEach(function (v, k) {
      if (u === null && v && k.toLowerCase() === "clicktag") u = v;
    });
    if (u === null) u = D.url;
    try { p = new URL(u); } catch (e) { return null; }
    return (p.protocol === "http:" || p.protocol === "https:") && p.hostname ? p.href : null;
  }
  cv.addEventListener("mousedown", function (e) {
    var u = e.button === 0 && address();
    if (u) window.open(u, "_blank", "noopener");
  });

  cv.width = Math.round(W * dpr);
  cv.height = Math.round(H * dpr);
  Promise.all(pics.map(function (i) { return i.decode().catch(function () {}); })).then(start);
})();
