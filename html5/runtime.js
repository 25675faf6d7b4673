// Plays the banner in #zolt-banner from the data in #zolt-banner-data. Each
// layer shows its latest keyframe; between two keyframes joined by a tween
// it shows in-betweens made as the editor makes them. Shapes are flattened
// as the editor flattens them, so the page draws the editor's pixels.

// The whole script is strict.
"use strict";
(() => {
  var byId = (id) => document.getElementById(id);

  var play = (D) => {
    var cv = byId("zolt-banner");
    var ctx = cv.getContext("2d");
    // Math's functions by their own names, which the minifier shortens.
    var { fround: fr, min, max, round, trunc, floor, abs, cos, sin, PI } = Math;
    var clamp = (v) => min(1, max(0, v));
    var N = max(1, D.frames | 0);
    var step = 1000 / (D.rate > 0 ? D.rate : 12);
    var DEG = 180 / 3.14159265 * PI / 180; // the editor's brush turn per radian
    var dpr = max(1, devicePixelRatio || 1);
    var pics = D.pics.map((src) => Object.assign(new Image(), { src }));
    var ascents = {};
    var faces = D.faces?.map((f) => f.glyphs.map((d) => new Path2D(d)));

    var argb = (c) => `rgba(${c >>> 16 & 255},${c >>> 8 & 255},${c & 255},${(c >>> 24) / 255})`;
    var rgb = (c) => argb(c | 0xFF000000);
    var mix = (a, b, t) => fr((b - a) * t + a);
    var blend = (a, b, t) => {
      var c = 0;
      for (var s = 0; s < 24; s += 8) c |= round((a >> s & 255) + ((b >> s & 255) - (a >> s & 255)) * t) << s;
      return c;
    };
    // A tween's easing ("ez": the curve's inner points) solved step for step as
    // timeline/easing.cpp solves it.
    var bz = (a, b, s) => { var u = 1 - s; return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s; };
    var eased = (z, t) => {
      if (!z || t <= 0 || t >= 1) return t;
      var [x1, y1, x2, y2] = z, s = t, i, e, u, lo = 0, hi = 1;
      for (i = 0; i < 8; i++) {
        e = bz(x1, x2, s) - t;
        if (abs(e) < 1e-9) return bz(y1, y2, s);
        u = 1 - s; u = 3 * u * u * x1 + 6 * u * s * (x2 - x1) + 3 * s * s * (1 - x2);
        if (abs(u) < 1e-6) break;
        s -= e / u;
      }
      for (s = t, i = 0; i < 60 && abs((e = bz(x1, x2, s)) - t) >= 1e-9; i++) {
        if (e < t) lo = s; else hi = s;
        s = (lo + hi) / 2;
      }
      return bz(y1, y2, s);
    };

    // Each item made an object: [kind, its fields in its kind's order (null:
    // left out), {what else it carries}], a name marked @ taking the shared
    // value of the number (of each number of a list).
    D.layers.flat().forEach((k) => {
      k.items = k.items.map((a) => {
        var kind = D.kinds[a[0]], o = { k: kind[0], a: 0, s: 1, op: 100 };
        var put = (n, v) => {
          if (v === null) return;
          if (n[0] === "@") n = n.slice(1), v = v.map ? v.map((i) => D.shared[i]) : D.shared[v];
          o[n] = v;
        };
        // A field's number is a float (colours and picture numbers too are
        // whole numbers a float holds), as are an outline's.
        a.forEach((v, i) => {
          if (i >= kind.length) for (var n in v) put(n, v[n]);
          else if (i) put(kind[i], typeof v == "number" ? fr(v) : v);
        });
        if (o.pts) o.pts = o.pts.map(fr);
        return o;
      });
    });

    // The editor's point budget: an outline gets about MAX_POINTS points at
    // most, however large, by halving each of its quadratic pieces at most
    // depthFor(pieces) times (pieces: at least 2, as outline gives).
    var MAX_POINTS = 8192, MAX_DEPTH = 13;
    var depthFor = (pieces) => {
      for (var d = 1; d < MAX_DEPTH && (2 << d) * pieces <= MAX_POINTS; d++);
      return d;
    };

    // One quadratic piece, split at its middle until its ends lie within 2
    // pixels of it or d halvings are spent; float storage, double arithmetic.
    // Both halves come from one de Casteljau step.
    var half = (a, b) => fr(.5 * a + .5 * b);
    var quad = (out, ax, ay, bx, by, cx, cy, d) => {
      var mx = fr((bx * 2 + ax + cx) / 4), my = fr((by * 2 + ay + cy) / 4);
      var px = half(ax, bx), py = half(ay, by), qx = half(bx, cx), qy = half(by, cy), hx = half(px, qx), hy = half(py, qy);
      var far = (x, y) => d > 1 && (x - mx) * (x - mx) + (y - my) * (y - my) > 4;
      if (far(ax, ay)) quad(out, ax, ay, px, py, hx, hy, d - 1);
      out.push(mx, my);
      if (far(cx, cy)) quad(out, hx, hy, qx, qy, cx, cy, d - 1);
    };

    // The outline in window pixels: each cubic as two quadratics, truncated;
    // kept with the item, which is kept too (in-betweens with their frame).
    // x, y turned and scaled as the object is.
    var turn = (o, x, y) => {
      var c = cos(o.a) * o.s, s = sin(o.a) * o.s;
      return [fr(x * c - y * s), fr(x * s + y * c)];
    };
    var outline = (o) => {
      if (o.poly) return o.poly;
      var P = o.pts, n = P.length / 2, poly = [], q = [], i;
      var d = depthFor(2 * max(floor(n / 3), 1));
      // The points turned and scaled, x and y in turn, and the first again
      // after the last, where the last cubic ends.
      for (i = 0; i < P.length; i += 2) q.push(...turn(o, P[i], P[i + 1]));
      q.push(q[0], q[1]);
      for (i = 0; i + 2 < n; i += 3) {
        var [x0, y0, x1, y1, x2, y2, x3, y3] = q.slice(2 * i, 2 * i + 8);
        var ax = fr((x0 + x1) / 2), ay = fr((y0 + y1) / 2), bx = fr((x2 + x3) / 2), by = fr((y2 + y3) / 2);
        var mx = fr(((x2 + x3) / 2 + ax) / 2), my = fr(((y2 + y3) / 2 + ay) / 2), f = [x0, y0];
        quad(f, x0, y0, ax, ay, mx, my, d);
        quad(f, mx, my, bx, by, x3, y3, d);
        for (var k = 0; k < f.length; k += 2) poly.push(trunc(o.x + f[k]), trunc(o.y + f[k + 1]));
      }
      return (o.poly = poly);
    };

    var base = () => { ctx.setTransform(dpr, 0, 0, dpr, -D.ox * dpr, -D.oy * dpr); };
    // An object's space: moved to x, y, turned, scaled.
    var place = (o, x, y) => { ctx.translate(x, y); ctx.rotate(o.a * DEG); ctx.scale(o.s, o.s); };

    var drawPath = (o) => {
      var p = outline(o), g = o.g, i;
      if (p.length < 2) return;
      // The editor fills a solid shape unsmoothed, with its outline in the
      // pixels right of and below each edge: the outline drawn through pixel
      // centres covers the same pixels.
      if (!g) ctx.translate(.5, .5);
      // The first lineTo of a new path starts it where it goes.
      ctx.beginPath();
      for (i = 0; i < p.length; i += 2) ctx.lineTo(p[i], p[i + 1]);
      ctx.closePath();
      if (g) {
        // The brush: gradient space scaled, turned, then moved to the centre.
        var [gx, gy] = g.lin ? turn(o, g.gx, g.gy) : [g.gx, g.gy];
        place(o, gx + o.x, gy + o.y);
        var r = g.circle, e = g.seg;
        // A circle's gradient runs from its centre (x, y, radius 0) out.
        var grad = r ? ctx.createRadialGradient(...r.slice(0, 2), 0, ...r) : ctx.createLinearGradient(e[0], 0, e[1], 0);
        for (i = 0; i < g.stops.length; i += 2) grad.addColorStop(clamp(g.stops[i]), argb(g.stops[i + 1]));
      }
      ctx.fillStyle = g ? grad : rgb(o.fill);
      ctx.fill("evenodd");
      // A gradient's outline is stroked in the window's space, smoothed at
      // bevelled corners; a solid one mitred (the canvas's own joins, as its
      // own width of 1 and alphabetic baseline are the editor's). The miter
      // limit plays no part at bevelled corners.
      if (g) base(), ctx.lineJoin = "bevel";
      ctx.miterLimit = 2;
      ctx.strokeStyle = rgb(o.line);
      ctx.stroke();
    };

    var drawText = (o) => {
      // The editor's pixel size, MulDiv(size, 96, 72) (rounding half away
      // from zero) taken without its sign.
      var px = max(1, round(abs(trunc(o.size) * 96 / 72))), font = px + "px " + o.font;
      // Where line i starts and its top lies.
      var x = trunc(o.x + 2), y = (i) => trunc(o.y + i * o.size * 3.6);
      ctx.fillStyle = rgb(o.color);
      // From the glyphs' outlines, where the editor fills them (1024 to the em).
      if (o.gl) {
        var k = px / 1024, asc = floor(o.asc * px / 1024 + .5) - D.oy;
        x -= D.ox;
        return o.gl.forEach((l, i) => {
          for (var j = 0; j < l.length; j += 4) {
            ctx.setTransform(dpr * k, 0, 0, dpr * k, dpr * (x + l[j + 2] * k), dpr * (y(i) + asc + l[j + 3] * k));
            ctx.fill(faces[l[j]][l[j + 1]]);
          }
        });
      }
      ctx.font = font;
      if (!(font in ascents)) ascents[font] = round(ctx.measureText("Hg").fontBoundingBoxAscent || px * .9);
      o.lines.forEach((line, i) => ctx.fillText(line, x, y(i) + ascents[font]));
    };

    var drawPicture = (o) => {
      var img = pics[o.pic];
      // Played once every picture's decoding has ended: one that failed
      // has no width.
      if (!img?.naturalWidth) return;
      place(o, o.x, o.y);
      ctx.drawImage(img, 0, 0);
    };

    // The in-between i (0 the first) of o on its way to p, at the eased t, as
    // the editor makes it: what cannot pass its ends follows t held in 0..1.
    var tween = (o, p, t, i) => {
      var c = { ...o, poly: 0 }, k, h = clamp(t);
      for (k of ["x", "y", "a", "s", "op"]) c[k] = mix(o[k], p[k], k === "op" ? h : t);
      if (o.k === "text") {
        c.a = 0; c.s = 1;
        if (p.k === "text") c.size = mix(o.size, p.size, h);
        return c;
      }
      if (o.k === "path" && p.k === "path") {
        var a = o.pts, b = p.pts;
        c.pts = a.map((v, k) => k < b.length ? fr(v + (b[k] - v) * h) : v);
        // A changing outline morphs: its colours blending on the way, and its
        // gradient as listed for each in-between.
        if (a.length === b.length && a.length >= 6 && a.some((v, k) => v !== b[k])) {
          if (o.gm) c.g = o.gm[i]; else delete c.g;
          c.fill = blend(o.fill, p.fill, h);
          c.line = blend(o.line, p.line, h);
        }
      }
      return c;
    };

    // A frame's items: its keyframe's, or the in-betweens made once for it and
    // kept, outlines and all, as the editor keeps its generated frames.
    var items = (keys, f) => {
      for (var k = keys.length - 1; k >= 0 && keys[k].f > f; k--);
      if (k < 0) return [];
      var K = keys[k], P = keys[k + 1];
      if (K.f === f || !K.tw || !P) return K.items;
      var M = K.made ||= {}, t;
      return M[f] ||= (t = eased(K.ez, (f - K.f) / (P.f - K.f)),
        K.items.slice(0, P.items.length).map((o, i) => tween(o, P.items[i], t, f - K.f - 1)));
    };

    var draw = (f) => {
      ctx.resetTransform();
      ctx.fillStyle = rgb(D.bg);
      ctx.fillRect(0, 0, cv.width, cv.height);
      D.layers.forEach((keys) => {
        items(keys, f).forEach((o) => {
          // Each object from the window's space, which its positions are in.
          ctx.save();
          base();
          ctx.globalAlpha = clamp(o.op / 100);
          ({ path: drawPath, text: drawText, pic: drawPicture })[o.k](o);
          ctx.restore();
        });
      });
      cv.dataset.frame = f;
    };

    // The frame is chosen by the time since the start, so a late frame is
    // skipped rather than everything after it delayed. Once the last pass has
    // reached its end frame's time, however late, that frame stays.
    var end = min(max(1, D.end | 0), N), last = D.plays > 0 ? (D.plays - 1) * N + end - 1 : -1;
    var t0, shown;
    var tick = (now) => {
      var s = floor(max(0, now - t0) / step), done = last >= 0 && s >= last, f = done ? end - 1 : s % N;
      if (f !== shown) draw((shown = f) + 1);
      if (!done) requestAnimationFrame(tick);
    };
    var start = () => {
      tick(t0 = performance.now());
    };

    // A press opens the host's clickTag (window.clickTag, or the declared
    // address it replaced, which the policy then refuses to run: read from
    // its text), else the page's clickTag parameter, else the movie's
    // address; only an http or https one.
    cv.addEventListener("mousedown", (e) => {
      var v = window.clickTag, t = byId("zolt-clicktag"), m;
      if (typeof v !== "string" || v === D.url) v = (m = t && /clickTag\s*=\s*"([^"\\]*)"/.exec(t.textContent)) && m[1];
      if (!v || v === D.url)
        v = ([...new URLSearchParams(location.search)].find((q) => q[1] && q[0].toLowerCase() === "clicktag") || [0, D.url])[1];
      try {
        m = new URL(v);
        if (!e.button && /^https?:$/.test(m.protocol) && m.hostname) open(m.href, "_blank", "noopener");
      } catch (e) {}
    });

    cv.width = round(D.w * dpr);
    cv.height = round(D.h * dpr);
    Promise.all(pics.map((i) => i.decode().catch(() => {}))).then(start);
  };

  // The data (docs/page-format.md): JSON deflated by zlib, in base64, which
  // the browser's own DecompressionStream inflates (reading a Response made
  // here, which asks nothing of the network); then the banner plays.
  var b = Uint8Array.from(atob(byId("zolt-banner-data").textContent), (c) => c.charCodeAt(0));
  new Response(new Response(b).body.pipeThrough(new DecompressionStream("deflate"))).json().then(play);
})();
