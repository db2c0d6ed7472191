// The results site: each page shows one document of data/ and follows it.
// Served by velmora-board, the document arrives again over a WebSocket
// (live/NAME) whenever it changes; from a plain web host, where there is no
// WebSocket, the page reads the file again every few seconds. Every text is
// set with textContent: nothing from the data is ever read as HTML.
"use strict";

(function () {
  const page = document.body.dataset.page;
  const params = new URLSearchParams(location.search);
  const POLL_MS = 5000;

  // ---- building blocks ----

  function el(tag, text, className) {
    const node = document.createElement(tag);
    if (text !== undefined && text !== null) node.textContent = String(text);
    if (className) node.className = className;
    return node;
  }

  function link(href, text) {
    const a = el("a", text);
    a.href = href;
    return a;
  }

  function eventLink(id, title) { return link("event.html?id=" + Number(id), title); }
  function unitLink(id, name) { return link("unit.html?id=" + Number(id), name); }

  function tag(text, kind) { return el("span", text, "tag " + kind); }

  // columns: [{head, cls}]; rows: arrays of cells, each a text, a node or
  // an array of nodes. A wide column ("wide") is left out on a phone.
  // hideCaption: the caption repeats the heading above; screen readers
  // still read it, the eye is spared it.
  function table(caption, columns, rows, rowData, hideCaption) {
    const wrap = el("div", null, "scroll");
    wrap.tabIndex = 0;
    wrap.setAttribute("role", "region");
    wrap.setAttribute("aria-label", caption);
    const t = el("table");
    t.append(el("caption", caption, hideCaption ? "sr-only" : ""));
    const head = el("tr");
    for (const c of columns) {
      const th = el("th", c.head, c.cls || "");
      th.scope = "col";
      head.append(th);
    }
    const thead = el("thead");
    thead.append(head);
    const tbody = el("tbody");
    rows.forEach(function (cells, i) {
      const tr = el("tr");
      if (rowData && rowData[i] !== undefined) tr.dataset.entry = String(rowData[i]);
      cells.forEach(function (cell, j) {
        const td = el("td", null, columns[j].cls || "");
        if (cell instanceof Node) td.append(cell);
        else if (Array.isArray(cell)) td.append.apply(td, cell);
        else td.textContent = cell === undefined || cell === null ? "" : String(cell);
        tr.append(td);
      });
      tbody.append(tr);
    });
    t.append(thead, tbody);
    wrap.append(t);
    return wrap;
  }

  function fill(id, nodes) {
    const node = document.getElementById(id);
    if (node) node.replaceChildren.apply(node, nodes);
  }

  function setStatus(text) { document.getElementById("status").textContent = text; }

  function setEmpty(text) {
    const p = document.getElementById("empty");
    p.textContent = text || "";
    p.hidden = !text;
  }

  function setMeet(meet) {
    if (!meet) return;
    document.getElementById("meet-name").textContent = meet.name || "成绩公告";
  }

  function setTitle(text) {
    const meet = document.getElementById("meet-name").textContent;
    document.title = text ? text + " - " + meet : meet;
  }

  function points(p) { return p ? String(p) : ""; }
  function heatLane(e) { return (e.heat || "") + (e.heat || e.lane ? "/" : "") + (e.lane || ""); }

  // The name of an entrant, with a team's runners under it.
  function nameCell(e) {
    const nodes = [document.createTextNode(e.name || "")];
    if (e.members && e.members.length) nodes.push(el("span", e.members.join("，"), "members"));
    return nodes;
  }

  function remarks(e) {
    const nodes = [];
    for (const s of e.status || []) nodes.push(tag(s, "flag"));
    if (e.record) nodes.push(tag("破纪录", "record"));
    if (e.qualified) nodes.push(tag("晋级", "qualified"));
    return nodes;
  }

  function hasResult(e) { return (e.mark && e.mark.trim() !== "") || (e.status && e.status.length > 0); }

  // "yyyy-MM-dd HH:mm" in the venue's (the reader's) time.
  function parseTime(text) {
    const m = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2})$/.exec(text || "");
    return m ? new Date(+m[1], +m[2] - 1, +m[3], +m[4], +m[5]) : null;
  }
  function clock(text) { return text ? text.slice(11) : ""; }

  function eventState(e) {
    if (e.ranked && e.results > 0) return tag("正式成绩", "done");
    if (e.results > 0) return tag("非正式成绩", "unofficial");
    if (e.finished) return tag("已结束", "done");
    return el("span", "待赛");
  }

  // ---- pages ----

  // What runs now and next by the schedule, as the reader's clock says.
  function nowAndNext(events) {
    const now = new Date();
    const running = [];
    let next = null;
    for (const e of events) {
      const begin = parseTime(e.begin);
      if (!begin) continue;
      const end = parseTime(e.end) || new Date(begin.getTime() + 30 * 60000);
      if (begin <= now && now < end) running.push(e);
      else if (begin > now && (!next || begin < parseTime(next.begin))) next = e;
    }
    const items = [];
    for (const e of running) {
      const li = el("li");
      li.append(tag("进行中", "live"), eventLink(e.id, e.title), document.createTextNode(" " + clock(e.begin)));
      items.push(li);
    }
    if (next) {
      const li = el("li");
      li.append(tag("下一项", "next"), eventLink(next.id, next.title), document.createTextNode(" " + next.begin));
      items.push(li);
    }
    if (!items.length) items.push(el("li", "按赛程现在没有进行中的项目。"));
    fill("now", items);
  }

  function renderMeet(d) {
    setMeet(d.meet);
    setTitle("赛程");
    const byId = {};
    for (const e of d.events) byId[e.id] = e;
    const sessions = [];
    for (const s of d.sessions) {
      const rows = s.events.map(function (se) {
        const e = byId[se.id] || se;
        return [clock(se.begin), eventLink(se.id, se.title), eventState(e)];
      });
      sessions.push(table(s.name + (s.time ? "（" + s.time + "）" : ""),
        [{ head: "时间" }, { head: "项目" }, { head: "状态" }], rows));
    }
    if (!d.sessions.length) sessions.push(el("p", "尚未编排赛程。", "empty"));
    fill("sessions", sessions);
    fill("events", [table("全部项目", [{ head: "项目" }, { head: "日期", cls: "wide" }, { head: "人数", cls: "num" },
      { head: "状态" }], d.events.map(function (e) {
      return [eventLink(e.id, e.title), e.begin || e.date, e.entries, eventState(e)];
    }), null, true)]);
    fill("units", d.units.map(function (u) {
      const li = el("li");
      li.append(unitLink(u.id, u.shortName || u.name));
      return li;
    }));
    // The clock moves on between pushes: what runs now is worked out again
    // every half minute from the latest schedule.
    renderMeet.events = d.events;
    nowAndNext(d.events);
    if (!renderMeet.timer) renderMeet.timer = setInterval(function () { nowAndNext(renderMeet.events); }, 30000);
  }

  function renderEvent(d) {
    setMeet(d.meet);
    const e = d.event;
    setTitle(e.title);
    document.getElementById("title").textContent = e.title;
    const info = [];
    if (e.begin || e.date) info.push((e.session ? e.session + " " : "") + (e.begin || e.date));
    if (e.standingRecord && e.standingRecord.mark)
      info.push("纪录：" + e.standingRecord.mark + (e.standingRecord.holder ? "（" + e.standingRecord.holder +
        (e.standingRecord.unit ? "，" + e.standingRecord.unit : "") + "）" : ""));
    if (e.recordUnit) info.push("成绩单位：" + e.recordUnit);
    document.getElementById("info").textContent = info.join(" · ");

    const official = document.getElementById("official");
    const results = d.results.filter(hasResult);
    if (!results.length) {
      official.textContent = "";
      official.className = "official";
      official.hidden = true;
    } else if (e.ranked) {
      official.hidden = false;
      official.textContent = "正式成绩：本项目已排名。";
      official.className = "official ranked";
    } else {
      official.hidden = false;
      official.textContent = "非正式成绩：本项目尚未排名，名次以排名后的公告为准。";
      official.className = "official unofficial";
    }
    document.body.dataset.ranked = e.ranked ? "yes" : "no";

    fill("results", results.length ? [table("成绩", [{ head: "名次", cls: "num" }, { head: "号码" }, { head: "姓名" , cls: "name" },
      { head: "单位" }, { head: "成绩", cls: "mark" }, { head: "得分", cls: "num wide" }, { head: "组/道", cls: "wide" },
      { head: "备注" }], results.map(function (r) {
      return [r.place, r.number, nameCell(r), unitLink(r.unitId, r.unit), r.mark, points(r.points), heatLane(r), remarks(r)];
    }), results.map(function (r) { return r.entry; }), true)] : [el("p", "暂无成绩。", "empty")]);

    const heats = d.heats.map(function (h) {
      return table(h.heat ? "第" + h.heat + "组" : "未分组", [{ head: "道次", cls: "num" }, { head: "号码" },
        { head: "姓名", cls: "name" }, { head: "单位" }, { head: "报名成绩", cls: "wide" }], h.lanes.map(function (l) {
        return [l.lane, l.number, nameCell(l), unitLink(l.unitId, l.unit), l.entryMark];
      }), h.lanes.map(function (l) { return l.entry; }));
    });
    fill("startlist", heats.length ? heats : [el("p", "暂无出场名单。", "empty")]);
  }

  function renderUnit(d) {
    setMeet(d.meet);
    const u = d.unit;
    setTitle(u.shortName || u.name);
    document.getElementById("title").textContent = u.name || u.shortName;
    const summary = [];
    if (d.standing) summary.push("团体总分第 " + d.standing.rank + " 名，" + d.standing.total + " 分");
    if (d.medals) summary.push("金牌 " + d.medals.gold + "，银牌 " + d.medals.silver + "，铜牌 " + d.medals.bronze);
    document.getElementById("summary").textContent = summary.join(" · ");
    fill("entries", d.entries.length ? [table("本单位的参赛项目", [{ head: "姓名", cls: "name" }, { head: "号码", cls: "wide" },
      { head: "项目" }, { head: "组/道" }, { head: "成绩", cls: "mark" }, { head: "名次", cls: "num" },
      { head: "得分", cls: "num wide" }, { head: "备注" }], d.entries.map(function (r) {
      const notes = remarks(r);
      if (hasResult(r) && !r.ranked) notes.unshift(tag("非正式", "unofficial"));
      return [nameCell(r), r.number, eventLink(r.eventId, r.title), heatLane(r), r.mark, r.place, points(r.points), notes];
    }), d.entries.map(function (r) { return r.entry; }), true)] : [el("p", "本单位没有报名。", "empty")]);
  }

  function renderStandings(d) {
    setMeet(d.meet);
    setTitle("团体总分");
    const columns = [{ head: "名次", cls: "num" }, { head: "单位" }, { head: "总分", cls: "num" },
      { head: "破纪录", cls: "num wide" }];
    const words = ["第一名", "第二名", "第三名", "第四名", "第五名", "第六名", "第七名", "第八名"];
    words.forEach(function (w, k) { columns.push({ head: w, cls: k < 3 ? "num" : "num wide" }); });
    fill("standings", d.lines.length ? [table("团体总分排名", columns, d.lines.map(function (l) {
      return [l.rank, unitLink(l.unitId, l.name), l.total, l.breaks].concat(l.places);
    }), null, true)] : [el("p", "还没有单位得分。", "empty")]);
  }

  function renderMedals(d) {
    setMeet(d.meet);
    setTitle("奖牌榜");
    fill("medals", d.lines.length ? [table("奖牌榜", [{ head: "名次", cls: "num" }, { head: "单位" },
      { head: "金牌", cls: "num" }, { head: "银牌", cls: "num" }, { head: "铜牌", cls: "num" }, { head: "合计", cls: "num" }],
      d.lines.map(function (l) {
        return [l.rank, unitLink(l.unitId, l.name), l.gold, l.silver, l.bronze, l.total];
      }), null, true)] : [el("p", "还没有单位获得奖牌。", "empty")]);
  }

  function renderRecords(d) {
    setMeet(d.meet);
    setTitle("破纪录");
    const columns = [{ head: "项目" }, { head: "姓名", cls: "name" }, { head: "单位" }, { head: "成绩", cls: "mark" },
      { head: "原纪录", cls: "wide" }, { head: "组/道", cls: "wide" }, { head: "名次", cls: "num" }];
    function row(r) {
      return [eventLink(r.eventId, r.title), nameCell(r), unitLink(r.unitId, r.unit), r.mark, r.standingRecord, heatLane(r), r.place];
    }
    fill("records", d.performances.length ? [table("破记录人次", columns, d.performances.map(row)),
      table("破记录项目", columns, d.events.map(row))] : [el("p", "本次运动会还没有破纪录。", "empty")]);
  }

  // ---- following a document ----

  function follow(doc, render) {
    let polling = null;
    function show(d) {
      if (d === null) {
        setEmpty("没有找到这一页的内容。");
        return;
      }
      setEmpty("");
      render(d);
    }
    function load() {
      return fetch("data/" + doc + ".json", { cache: "no-cache" }).then(function (r) {
        if (r.status === 404) return null;
        if (!r.ok) throw new Error(String(r.status));
        return r.json();
      }).then(function (d) { show(d); setStatus(""); }, function () {
        setStatus("暂时无法读取成绩，稍后自动重试……");
      });
    }
    function poll() {
      if (!polling) polling = setInterval(load, POLL_MS);
    }
    function connect() {
      if (!/^https?:$/.test(location.protocol) || typeof WebSocket === "undefined") { poll(); return; }
      const url = new URL("live/" + doc, location.href);
      url.protocol = location.protocol === "https:" ? "wss:" : "ws:";
      let opened = false;
      const socket = new WebSocket(url.href);
      socket.onopen = function () { opened = true; setStatus(""); };
      socket.onmessage = function (m) { show(JSON.parse(m.data)); };
      socket.onclose = function () {
        if (!opened) { poll(); return; } // a plain web host: no pushes, read the file now and then
        setStatus("与成绩服务器的连接中断，正在重新连接……");
        setTimeout(function () { load(); connect(); }, 2000);
      };
    }
    load();
    connect();
  }

  function idParam() {
    const id = params.get("id") || "";
    return /^[0-9]{1,10}$/.test(id) ? id : null;
  }

  for (const a of document.querySelectorAll("nav a")) {
    if (a.getAttribute("href") === (page === "index" ? "index.html" : page + ".html"))
      a.setAttribute("aria-current", "page");
  }

  const pages = {
    index: function () { follow("meet", renderMeet); },
    event: function () { const id = idParam(); if (id) follow("event-" + id, renderEvent); else setEmpty("请从赛程中选择项目。"); },
    unit: function () { const id = idParam(); if (id) follow("unit-" + id, renderUnit); else setEmpty("请从赛程中选择单位。"); },
    standings: function () { follow("standings", renderStandings); },
    medals: function () { follow("medals", renderMedals); },
    records: function () { follow("records", renderRecords); }
  };
  if (pages[page]) pages[page]();
})();
