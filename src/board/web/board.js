// Shows what the display board shows and follows it: the JSON arrives over a
// WebSocket whenever the displayed title changes; the page never reloads.
"use strict";

function cell(text, className) {
  const td = document.createElement("td");
  td.textContent = text;
  if (className) td.className = className;
  return td;
}

function show(board) {
  const title = document.getElementById("title");
  const body = document.querySelector("#lines tbody");
  const empty = document.getElementById("empty");
  title.textContent = board.id === null ? "暂无显示内容" : board.title;
  title.dataset.id = board.id === null ? "" : String(board.id);
  document.title = board.id === null ? "实时成绩" : board.title + " - 实时成绩";
  const rows = board.lines.map(function (line) {
    const tr = document.createElement("tr");
    tr.append(cell(line.runway), cell(line.place), cell(line.name), cell(line.unit), cell(line.mark),
              cell(line.remark, line.remark ? "remark" : ""));
    return tr;
  });
  body.replaceChildren.apply(body, rows);
  empty.hidden = board.id !== null;
}

function connect() {
  const status = document.getElementById("status");
  const scheme = location.protocol === "https:" ? "wss://" : "ws://";
  const socket = new WebSocket(scheme + location.host + "/ws");
  socket.onopen = function () { status.hidden = true; };
  socket.onmessage = function (event) { show(JSON.parse(event.data)); };
  socket.onclose = function () {
    status.hidden = false;
    setTimeout(connect, 2000);
  };
}

fetch("/api/display").then(function (r) { return r.json(); }).then(show).catch(function () {});
connect();
