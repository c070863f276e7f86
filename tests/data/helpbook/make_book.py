#!/usr/bin/env python3
# Writes the help book fixture: DocFiles/ (an uncompiled help project as
# Quillmate writes it on this system, with UTF-8 file names and GB2312 text)
# and Book.chm, compiled from a copy of it by chmcmd. In the copy, the
# GB2312-named folder is stored under its GB2312 bytes, as a help compiler
# fed the sitemap names stores it, so the book holds a GB2312 object name.
import os, shutil, struct, subprocess, tempfile, zlib

here = os.path.dirname(os.path.abspath(__file__))
docs = os.path.join(here, 'DocFiles')

def text(s):
    return s.replace('\n', '\r\n').encode('gb2312')

def png():
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\x00' + b'\xff\x00\x00' * 4 for _ in range(4))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 4, 4, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))

files = {
    'Book.hhp': text('[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=Book.chm\n'
                     'Contents file=Table of Contents.hhc\nDefault Window=MainWindow\n'
                     'Display compile progress=No\nDefault topic=index.htm\nFull-text search=Yes\n'
                     'Index file=Index.hhk\nLanguage=0x804 中文(中国)\nTitle=测试手册\n\n[WINDOWS]\n'
                     'MainWindow="测试手册","Table of Contents.hhc","Index.hhk",,,,,,,0x23520,,0x387e,,,,,,,,0\n\n\n[INFOTYPES]\n'),
    'Table of Contents.hhc': text('''<HTML>
<HEAD>
<meta name="GENERATOR" content="Microsoft&reg; HTML Help Workshop 4.1">
</HEAD><BODY>
<OBJECT type="text/site properties">
\t<param name="Window Styles" value="0x800025">
</OBJECT>
<UL>
\t<LI> <OBJECT type="text/sitemap">
\t\t<param name="Name" value="概述">
\t\t<param name="Local" value="index.htm">
\t\t</OBJECT>
\t<UL>
\t\t<LI> <OBJECT type="text/sitemap">
\t\t\t<param name="Name" value="指南">
\t\t\t<param name="Local" value="指南\\guide.htm">
\t\t\t</OBJECT>
\t</UL>
\t<LI> <OBJECT type="text/sitemap">
\t\t<param name="Name" value="Other &amp; more">
\t\t<param name="Local" value="other.htm">
\t\t</OBJECT>
</UL>
</BODY></HTML>
'''),
    'index.hhk': text('''<HTML>
<HEAD>
<meta name="GENERATOR" content="Microsoft&reg; HTML Help Workshop 4.1">
</HEAD><BODY>
<UL>
\t<LI> <OBJECT type="text/sitemap">
\t<param name="Name" value="概述">
\t<param name="Name" value="概述">
\t<param name="Local" value="index.htm">
\t</OBJECT>
\t<LI> <OBJECT type="text/sitemap">
\t<param name="Name" value="指南">
\t<param name="Name" value="指南">
\t<param name="Local" value="指南\\guide.htm">
\t</OBJECT>
\t<UL>
\t\t<LI> <OBJECT type="text/sitemap">
\t\t<param name="Name" value="Pomegranate">
\t\t<param name="Local" value="指南\\guide.htm#fruit">
\t\t</OBJECT>
\t</UL>
\t<LI> <OBJECT type="text/sitemap">
\t<param name="Name" value="Other">
\t<param name="Name" value="Other">
\t<param name="Local" value="other.htm">
\t</OBJECT>
</UL>
'''),
    'index.htm': text('''<html><head><meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>概述</title></head><body>
<h1>概述</h1>
<p>欢迎。The kumquat is on this page only.</p>
<p><a href="指南/guide.htm">去指南</a> <a href="other.htm">Other</a></p>
</body></html>
'''),
    '指南/guide.htm': text('''<html><head><meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>指南</title></head><body>
<h1>指南页</h1>
<p><img src="../pic.png"> Kumquat and pomegranate.</p>
<h2><a name="fruit">Fruit</a></h2>
<p><a href="../index.htm">回到概述</a></p>
</body></html>
'''),
    'other.htm': '''<html><head><meta charset="utf-8"><title>Other</title></head><body>
<p>Ünïcödé page: 中文 and €.</p>
</body></html>
'''.replace('\n', '\r\n').encode('utf-8'),
    'pic.png': png(),
}

shutil.rmtree(docs, ignore_errors=True)
for name, data in files.items():
    path = os.path.join(docs, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)

with tempfile.TemporaryDirectory() as work:
    copy = os.path.join(work, 'DocFiles')
    shutil.copytree(docs, copy)
    os.rename(os.path.join(copy, '指南'), os.path.join(copy.encode(), '指南'.encode('gb2312')))
    shutil.copy(os.path.join(copy, 'index.hhk'), os.path.join(copy, 'Index.hhk'))
    subprocess.run(['chmcmd', 'Book.hhp'], cwd=copy, check=True, stdout=subprocess.DEVNULL)
    shutil.copy(os.path.join(copy, 'Book.chm'), os.path.join(here, 'Book.chm'))
