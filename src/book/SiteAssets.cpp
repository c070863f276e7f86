#include "book/SiteAssets.h"

#include "platform/ByteHash.h"

namespace {

// Raw strings hold the files byte for byte; the C++ source stays ASCII, so
// the Chinese captions are escapes inside the script.
const char* const STYLE_SHEET = R"css(:root {
  --bg: #ffffff; --fg: #1f2328; --muted: #59636e; --line: #d1d9e0; --side: #f6f8fa;
  --accent: #0969da; --hover: #eaeef2; --current: #ddf4ff; --mark: #fff3a3;
  /* A book's pages bring their own colours, made for white paper: the page
     stays on paper in either scheme, the frame around it follows the scheme. */
  --paper: #ffffff; --paper-fg: #1f2328; --paper-muted: #59636e; --paper-link: #0969da;
  --paper-mark: #fff3a3;
  color-scheme: light dark;
}
@media (prefers-color-scheme: dark) {
  :root {
    --bg: #0d1117; --fg: #e6edf3; --muted: #9198a1; --line: #3d444d; --side: #151b23;
    --accent: #4493f8; --hover: #212830; --current: #12263f; --mark: #5c4a00;
  }
}
html { -webkit-text-size-adjust: 100%; }
body { margin: 0; background: var(--bg); color: var(--fg);
  font: 15px/1.6 system-ui, -apple-system, "Segoe UI", "Noto Sans CJK SC", "PingFang SC",
    "Microsoft YaHei", sans-serif; }
a { color: var(--accent); }
.qm-top { position: sticky; top: 0; z-index: 3; display: flex; align-items: center; gap: .75rem;
  height: 3rem; box-sizing: border-box; padding: 0 1rem; background: var(--side);
  border-bottom: 1px solid var(--line); }
.qm-title { color: var(--fg); font-weight: 600; text-decoration: none; white-space: nowrap;
  overflow: hidden; text-overflow: ellipsis; min-width: 0; }
.qm-menu { display: none; }
.qm-contents-link { color: var(--muted); font-size: .9em; }
.qm-search { margin: 0 0 0 auto; flex: 0 1 18rem; min-width: 6rem; }
.qm-search input { width: 100%; box-sizing: border-box; padding: .35rem .6rem; font: inherit;
  color: var(--fg); background: var(--bg); border: 1px solid var(--line); border-radius: 6px; }
.qm-search input:focus { outline: 2px solid var(--accent); outline-offset: -1px; }
/* The side panel is the script's: without it the page takes the width and
   the bar's link leads to the plain contents. */
.qm-side { display: none; }
.qm-js .qm-body { display: grid; grid-template-columns: minmax(14rem, 19rem) minmax(0, 1fr); }
.qm-js .qm-side { display: block; }
.qm-side { position: sticky; top: 3rem; height: calc(100vh - 3rem); overflow: auto;
  box-sizing: border-box; background: var(--side); border-right: 1px solid var(--line);
  font-size: .92em; }
.qm-main { min-width: 0; padding: 1rem 2rem 2rem; background: var(--paper);
  color: var(--paper-fg); color-scheme: light; }
.qm-main a { color: var(--paper-link); }
.qm-main mark { background: var(--paper-mark); }
.qm-own .qm-main { background: var(--bg); color: var(--fg); color-scheme: inherit; }
.qm-own .qm-main a { color: var(--accent); }
.qm-own .qm-main mark { background: var(--mark); }
.qm-page, .qm-crumbs, .qm-pager, .qm-results { max-width: 62rem; }
.qm-tabs { display: flex; border-bottom: 1px solid var(--line); position: sticky; top: 0;
  background: var(--side); z-index: 1; }
.qm-tab { flex: 1; padding: .5rem; font: inherit; color: var(--muted); background: none;
  border: 0; border-bottom: 2px solid transparent; cursor: pointer; }
.qm-tab[aria-selected="true"] { color: var(--fg); border-bottom-color: var(--accent); }
.qm-tab:focus-visible, .qm-tree [role="treeitem"]:focus-visible > .qm-row {
  outline: 2px solid var(--accent); outline-offset: -2px; }
.qm-panel { padding: .4rem 0; }
.qm-tree, .qm-tree ul { list-style: none; margin: 0; padding: 0; }
.qm-tree ul { padding-left: 1rem; }
.qm-tree [role="treeitem"] { outline: none; }
.qm-row { display: flex; align-items: flex-start; padding: .15rem .5rem; border-radius: 4px;
  margin: 0 .25rem; }
.qm-row:hover { background: var(--hover); }
.qm-row a, .qm-row span.qm-label { color: var(--fg); text-decoration: none; flex: 1;
  overflow-wrap: anywhere; }
.qm-twist { flex: 0 0 1.1rem; width: 1.1rem; text-align: center; color: var(--muted);
  cursor: pointer; user-select: none; }
.qm-twist::before { content: "\25B8"; display: inline-block; transition: transform .1s; }
[aria-expanded="true"] > .qm-row > .qm-twist::before { transform: rotate(90deg); }
.qm-leaf { flex: 0 0 1.1rem; }
.qm-current > .qm-row { background: var(--current); }
.qm-current > .qm-row a { font-weight: 600; }
.qm-filter { margin: .3rem .5rem; width: calc(100% - 1rem); box-sizing: border-box;
  padding: .3rem .5rem; font: inherit; color: var(--fg); background: var(--bg);
  border: 1px solid var(--line); border-radius: 6px; }
.qm-keywords { list-style: none; margin: 0; padding: 0 .5rem; }
.qm-keywords li { padding: .1rem .25rem; }
.qm-keywords ul { list-style: none; padding-left: 1rem; margin: 0; }
.qm-keywords a { text-decoration: none; }
.qm-crumbs ol { list-style: none; display: flex; flex-wrap: wrap; gap: .25rem; margin: 0 0 1rem;
  padding: 0; font-size: .88em; color: var(--paper-muted); }
.qm-crumbs li + li::before { content: "\203A"; margin-right: .25rem; }
.qm-main .qm-crumbs a { color: var(--paper-muted); }
.qm-page { overflow-wrap: break-word; }
.qm-page img { max-width: 100%; height: auto; }
.qm-page pre { overflow: auto; }
.qm-pager { display: flex; justify-content: space-between; gap: 1rem; margin-top: 2.5rem;
  padding-top: 1rem; border-top: 1px solid #d1d9e0; }
.qm-pager a { text-decoration: none; }
.qm-pager a[rel="next"] { margin-left: auto; text-align: right; }
.qm-results ol { padding-left: 1.4rem; }
.qm-results li { margin-bottom: 1rem; }
.qm-results a { font-weight: 600; }
.qm-snippet { margin: .2rem 0 0; opacity: .8; }
mark { background: var(--mark); color: inherit; border-radius: 2px; }
.qm-status { opacity: .8; }
@media (max-width: 720px) {
  .qm-top { padding: 0 .5rem; gap: .5rem; }
  .qm-menu { display: inline-block; font: inherit; font-size: 1.2rem; background: none;
    color: var(--fg); border: 0; padding: .25rem; cursor: pointer; }
  .qm-contents-link { display: none; }
  .qm-search { flex-basis: 11rem; }
  .qm-js .qm-body { display: block; }
  .qm-js .qm-side { display: none; position: fixed; top: 3rem; left: 0; right: 0; bottom: 0;
    height: auto; z-index: 2; border-right: 0; }
  .qm-js .qm-side.qm-open { display: block; }
  .qm-main { padding: .75rem 1rem 1.5rem; }
}
@media print {
  .qm-top, .qm-side, .qm-crumbs, .qm-pager { display: none !important; }
  .qm-js .qm-body { display: block; }
  .qm-main { padding: 0; max-width: none; }
  body { background: #fff; color: #000; }
  a { color: inherit; }
}
)css";

const char* const SCRIPT = R"js((function () {
  'use strict';
  var QM = window.QM = window.QM || {};
  var frame = document.querySelector('.qm-frame');
  if (!frame) return;
  frame.classList.add('qm-js');
  var root = frame.getAttribute('data-qm-root') || '';
  var page = frame.getAttribute('data-qm-page') || '';
  var T = { contents: '\u76ee\u5f55', index: '\u7d22\u5f15', menu: '\u83dc\u5355',
    filter: '\u7b5b\u9009\u5173\u952e\u5b57', none: '\u6ca1\u6709\u627e\u5230\u201c',
    noneEnd: '\u201d\u7684\u7ed3\u679c\u3002', found: ' \u4e2a\u7ed3\u679c',
    searching: '\u6b63\u5728\u641c\u7d22\u2026' };

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text != null) e.textContent = text;
    return e;
  }
  function load(src, done) {
    var s = document.createElement('script');
    s.src = root + src;
    s.onload = function () { done(true); };
    s.onerror = function () { done(false); };
    document.head.appendChild(s);
  }
  function samePage(href) {
    var cut = href.search(/[#?]/);
    return (cut < 0 ? href : href.slice(0, cut)) === encodePath(page);
  }
  function encodePath(p) {
    return p.replace(/[\x00-\x20"#%?<>\\'\x7f]/g, function (c) {
      var h = c.charCodeAt(0).toString(16).toUpperCase();
      return '%' + (h.length < 2 ? '0' : '') + h;
    });
  }

  // The contents tree: built level by level as branches open, so a book of
  // thousands of pages costs only the branches shown.
  var tree = el('ul', 'qm-tree');
  tree.setAttribute('role', 'tree');
  tree.setAttribute('aria-label', T.contents);
  var currentItem = null;

  function findBranch(items, trail) {
    for (var i = 0; i < items.length; i++) {
      trail.push(i);
      if (items[i][1] && samePage(items[i][1])) return trail;
      if (items[i][2] && findBranch(items[i][2], trail)) return trail;
      trail.pop();
    }
    return null;
  }
  function renderLevel(list, items, level, trail) {
    for (var i = 0; i < items.length; i++) {
      var item = items[i];
      var li = el('li');
      li.setAttribute('role', 'treeitem');
      li.setAttribute('aria-level', String(level));
      li.tabIndex = -1;
      li.qmItem = item;
      var row = el('div', 'qm-row');
      if (item[2] && item[2].length) {
        var twist = el('span', 'qm-twist');
        twist.setAttribute('aria-hidden', 'true');
        row.appendChild(twist);
        li.setAttribute('aria-expanded', 'false');
      } else {
        row.appendChild(el('span', 'qm-leaf'));
      }
      var label;
      if (item[1]) {
        label = el('a', null, item[0]);
        label.href = root + item[1];
        label.tabIndex = -1;
      } else {
        label = el('span', 'qm-label', item[0]);
      }
      row.appendChild(label);
      li.appendChild(row);
      list.appendChild(li);
      var onBranch = trail && trail[0] === i;
      if (onBranch && trail.length === 1) {
        li.className = 'qm-current';
        li.setAttribute('aria-current', 'page');
        currentItem = li;
      }
      if (onBranch && item[2] && item[2].length) expand(li, trail.slice(1));
    }
  }
  function expand(li, trail) {
    if (!li.qmItem[2] || !li.qmItem[2].length) return;
    var group = li.querySelector(':scope > ul');
    if (!group) {
      group = el('ul');
      group.setAttribute('role', 'group');
      li.appendChild(group);
      renderLevel(group, li.qmItem[2], Number(li.getAttribute('aria-level')) + 1, trail);
    }
    group.hidden = false;
    li.setAttribute('aria-expanded', 'true');
  }
  function collapse(li) {
    var group = li.querySelector(':scope > ul');
    if (group) group.hidden = true;
    li.setAttribute('aria-expanded', 'false');
  }
  function visibleItems() {
    var all = tree.querySelectorAll('[role="treeitem"]');
    var out = [];
    for (var i = 0; i < all.length; i++) {
      var hidden = false;
      for (var p = all[i].parentNode; p && p !== tree; p = p.parentNode)
        if (p.hidden) { hidden = true; break; }
      if (!hidden) out.push(all[i]);
    }
    return out;
  }
  function focusItem(li) {
    var old = tree.querySelector('[role="treeitem"][tabindex="0"]');
    if (old) old.tabIndex = -1;
    li.tabIndex = 0;
    li.focus();
  }
  tree.addEventListener('click', function (e) {
    var li = e.target.closest('[role="treeitem"]');
    if (!li) return;
    if (e.target.classList.contains('qm-twist') || !li.qmItem[1]) {
      if (li.getAttribute('aria-expanded') === 'true') collapse(li); else expand(li);
      e.preventDefault();
    }
    focusItem(li);
  });
  tree.addEventListener('keydown', function (e) {
    var li = e.target.closest('[role="treeitem"]');
    if (!li) return;
    var items = visibleItems();
    var at = items.indexOf(li);
    var open = li.getAttribute('aria-expanded');
    switch (e.key) {
    case 'ArrowDown': if (at + 1 < items.length) focusItem(items[at + 1]); break;
    case 'ArrowUp': if (at > 0) focusItem(items[at - 1]); break;
    case 'Home': focusItem(items[0]); break;
    case 'End': focusItem(items[items.length - 1]); break;
    case 'ArrowRight':
      if (open === 'false') expand(li);
      else if (open === 'true') focusItem(li.querySelector(':scope > ul > [role="treeitem"]'));
      break;
    case 'ArrowLeft':
      if (open === 'true') collapse(li);
      else {
        var parent = li.parentNode.closest('[role="treeitem"]');
        if (parent) focusItem(parent);
      }
      break;
    case 'Enter': case ' ':
      var a = li.querySelector(':scope > .qm-row > a');
      if (a) a.click(); else if (open === 'true') collapse(li); else expand(li);
      break;
    default: return;
    }
    e.preventDefault();
  });

  // The keyword index, loaded when its tab is first shown.
  var keywordPanel = el('div', 'qm-panel');
  var keywordsLoaded = false;
  QM.keywordsLoaded = function (data) {
    var filter = el('input', 'qm-filter');
    filter.type = 'search';
    filter.placeholder = T.filter;
    filter.setAttribute('aria-label', T.filter);
    var list = el('ul', 'qm-keywords');
    function show() {
      var q = filter.value.toLowerCase();
      list.textContent = '';
      var shown = 0;
      for (var i = 0; i < data.length && shown < 2000; i++) {
        if (q && data[i][0].toLowerCase().indexOf(q) < 0) continue;
        shown++;
        var li = el('li');
        var targets = data[i][1];
        if (targets.length === 1) {
          var a = el('a', null, data[i][0]);
          a.href = root + targets[0][0];
          li.appendChild(a);
        } else {
          li.appendChild(el('span', null, data[i][0]));
          var sub = el('ul');
          for (var k = 0; k < targets.length; k++) {
            var item = el('li');
            var link = el('a', null, targets[k][1]);
            link.href = root + targets[k][0];
            item.appendChild(link);
            sub.appendChild(item);
          }
          li.appendChild(sub);
        }
        list.appendChild(li);
      }
    }
    filter.addEventListener('input', show);
    keywordPanel.appendChild(filter);
    keywordPanel.appendChild(list);
    show();
  };

  function buildSide() {
    var side = document.getElementById('qm-side');
    if (!side || !QM.tocData) return;
    var tabs = el('div', 'qm-tabs');
    tabs.setAttribute('role', 'tablist');
    var treePanel = el('div', 'qm-panel');
    treePanel.appendChild(tree);
    var panels = [treePanel, keywordPanel];
    var buttons = [];
    [T.contents, T.index].forEach(function (name, n) {
      var b = el('button', 'qm-tab', name);
      b.type = 'button';
      b.id = 'qm-tab-' + n;
      b.setAttribute('role', 'tab');
      b.setAttribute('aria-controls', 'qm-panel-' + n);
      panels[n].id = 'qm-panel-' + n;
      panels[n].setAttribute('role', 'tabpanel');
      panels[n].setAttribute('aria-labelledby', b.id);
      b.addEventListener('click', function () { select(n, true); });
      b.addEventListener('keydown', function (e) {
        if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
          select(1 - n, true);
          e.preventDefault();
        }
      });
      buttons.push(b);
      tabs.appendChild(b);
    });
    function select(n, focus) {
      for (var i = 0; i < 2; i++) {
        buttons[i].setAttribute('aria-selected', i === n ? 'true' : 'false');
        buttons[i].tabIndex = i === n ? 0 : -1;
        panels[i].hidden = i !== n;
      }
      if (focus) buttons[n].focus();
      if (n === 1 && !keywordsLoaded) {
        keywordsLoaded = true;
        load('_site/keywords.js', function () {});
      }
    }
    side.textContent = '';
    side.appendChild(tabs);
    side.appendChild(treePanel);
    side.appendChild(keywordPanel);
    select(0, false);
    renderLevel(tree, QM.tocData, 1, findBranch(QM.tocData, []));
    var first = currentItem || tree.querySelector('[role="treeitem"]');
    if (first) first.tabIndex = 0;
    // The side panel is positioned, so it is the current item's offset parent.
    function showCurrent() {
      if (currentItem && currentItem.offsetTop + 40 > side.clientHeight)
        side.scrollTop = currentItem.offsetTop - side.clientHeight / 3;
    }
    showCurrent();
    var top = document.querySelector('.qm-top');
    var menu = el('button', 'qm-menu', '\u2630');
    menu.type = 'button';
    menu.setAttribute('aria-label', T.menu);
    menu.setAttribute('aria-controls', 'qm-side');
    menu.setAttribute('aria-expanded', 'false');
    menu.addEventListener('click', function () {
      var open = side.classList.toggle('qm-open');
      menu.setAttribute('aria-expanded', open ? 'true' : 'false');
      if (open) showCurrent();
    });
    top.insertBefore(menu, top.firstChild);
  }

  // Search: the query is split as the index was (a word whole, Chinese
  // text as its adjacent pairs), the pieces of its terms are loaded as
  // scripts, and the pages holding every term are ranked by their weights.
  var meta = null, pieces = {}, docs = {};
  QM.searchMeta = function (m) { meta = m; };
  QM.piece = function (n, data) { pieces[n] = data; };
  QM.docs = function (n, data) { docs[n] = data; };

  function isHan(c) {
    return (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) ||
      (c >= 0xf900 && c <= 0xfaff) || (c >= 0x20000 && c <= 0x2ffff);
  }
  function isWord(c) {
    return (c >= 48 && c <= 57) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c === 95;
  }
  function queryTerms(q) {
    var terms = [], word = '', han = [];
    function flush() {
      if (word) terms.push(word.toLowerCase());
      word = '';
      if (han.length === 1) terms.push(han[0]);
      for (var i = 0; i + 1 < han.length; i++) terms.push(han[i] + han[i + 1]);
      han = [];
    }
    for (var ch of q) {
      var c = ch.codePointAt(0);
      if (isWord(c)) { if (han.length) flush(); word += ch; }
      else if (isHan(c)) { if (word) flush(); han.push(ch); }
      else flush();
    }
    flush();
    return terms.filter(function (t, i) { return terms.indexOf(t) === i; });
  }
  function pieceOf(term, n) {
    var bytes = new TextEncoder().encode(term), h = 2166136261;
    for (var i = 0; i < bytes.length; i++) { h ^= bytes[i]; h = Math.imul(h, 16777619) >>> 0; }
    return h % n;
  }
  function loadAll(names, done) {
    var left = names.length;
    if (!left) { done(); return; }
    names.forEach(function (name) { load(name, function () { if (--left === 0) done(); }); });
  }
  function postings(term) {
    var piece = pieces[pieceOf(term, meta.pieces)];
    var list = piece && Object.prototype.hasOwnProperty.call(piece, term) ? piece[term] : [];
    var out = new Map(), doc = 0;
    for (var i = 0; i < list.length; i += 2) { doc += list[i]; out.set(doc, list[i + 1]); }
    return out;
  }
  function highlight(node, text, terms) {
    var parts = terms.map(function (t) { return t.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'); });
    var pattern = new RegExp('(' + parts.join('|') + ')', 'gi');
    var last = 0, m;
    while ((m = pattern.exec(text)) !== null) {
      if (m[0] === '') { pattern.lastIndex++; continue; }
      node.appendChild(document.createTextNode(text.slice(last, m.index)));
      node.appendChild(el('mark', null, m[0]));
      last = m.index + m[0].length;
    }
    node.appendChild(document.createTextNode(text.slice(last)));
  }
  function snippetOf(text, terms) {
    var lower = text.toLowerCase(), at = -1;
    for (var i = 0; i < terms.length; i++) {
      var k = lower.indexOf(terms[i]);
      if (k >= 0 && (at < 0 || k < at)) at = k;
    }
    var start = at > 40 ? at - 40 : 0;
    var out = text.slice(start, start + 160);
    return (start > 0 ? '\u2026' : '') + out + (start + 160 < text.length ? '\u2026' : '');
  }
  // `then` runs once the results (or their absence) are shown.
  function search(q, box, then) {
    var terms = queryTerms(q);
    box.textContent = '';
    var status = el('p', 'qm-status', T.searching);
    status.setAttribute('role', 'status');
    box.appendChild(status);
    if (!terms.length) { status.textContent = T.none + q + T.noneEnd; then(); return; }
    load('_site/search/meta.js', function (ok) {
      if (!ok || !meta) { status.textContent = T.none + q + T.noneEnd; then(); return; }
      var wanted = [];
      terms.forEach(function (t) {
        var name = '_site/search/p' + pieceOf(t, meta.pieces) + '.js';
        if (wanted.indexOf(name) < 0 && !(pieceOf(t, meta.pieces) in pieces)) wanted.push(name);
      });
      loadAll(wanted, function () {
        var scores = null;
        terms.forEach(function (t) {
          var found = postings(t), next = new Map();
          if (scores === null) next = found;
          else scores.forEach(function (s, d) { if (found.has(d)) next.set(d, s + found.get(d)); });
          scores = next;
        });
        var ranked = Array.from(scores.entries());
        ranked.sort(function (a, b) { return b[1] - a[1] || a[0] - b[0]; });
        if (!ranked.length) { status.textContent = T.none + q + T.noneEnd; then(); return; }
        status.textContent = ranked.length + T.found;
        var list = el('ol');
        box.appendChild(list);
        // The first few show as soon as their titles are loaded; the rest
        // of the first fifty follow.
        function show(from, to, done) {
          var part = ranked.slice(from, to), chunks = [];
          part.forEach(function (r) {
            var c = Math.floor(r[0] / meta.chunk);
            var name = '_site/search/d' + c + '.js';
            if (!(c in docs) && chunks.indexOf(name) < 0) chunks.push(name);
          });
          loadAll(chunks, function () {
            part.forEach(function (r) {
              var chunk = docs[Math.floor(r[0] / meta.chunk)];
              var doc = chunk && chunk[r[0] % meta.chunk];
              if (!doc) return;
              var li = el('li');
              var a = el('a');
              a.href = root + doc[0];
              highlight(a, doc[1], terms);
              li.appendChild(a);
              var p = el('p', 'qm-snippet');
              highlight(p, snippetOf(doc[2], terms), terms);
              li.appendChild(p);
              list.appendChild(li);
            });
            done();
          });
        }
        show(0, 10, function () {
          // When the first results showed, in ms after the page began to load.
          box.setAttribute('data-qm-shown', String(Math.round(performance.now())));
          show(10, 50, then);
        });
      });
    });
  }

  function start() {
    var q = new URLSearchParams(location.search).get('q');
    var input = document.querySelector('.qm-search input');
    if (q && input) input.value = q;
    var results = document.getElementById('search-results');
    var home = frame.getAttribute('data-qm-home');
    if (results && !q && home) {
      location.replace(root + home);
      return;
    }
    function side() {
      if (QM.tocData) buildSide();
      else load('_site/toc.js', buildSide);
    }
    if (results && q) search(q, results, side);
    else side();
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
)js";

} // namespace

const std::string& CSiteAssets::StyleSheet()
{
    static const std::string text = STYLE_SHEET;
    return text;
}

const std::string& CSiteAssets::Script()
{
    static const std::string text = SCRIPT;
    return text;
}

std::string CSiteAssets::Version()
{
    return "site 1 " + std::to_string(HashBytes(Script(), HashBytes(StyleSheet())));
}
