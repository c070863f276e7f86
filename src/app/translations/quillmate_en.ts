<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CHelpViewerWnd</name>
    <message>
        <source>导航</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>键入要查找的关键字：</source>
        <translation>Type in the keyword to find:</translation>
    </message>
    <message>
        <source>索引</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>键入要搜索的词：</source>
        <translation>Type in the words to search for:</translation>
    </message>
    <message>
        <source>列出主题</source>
        <translation>List Topics</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>无法打开帮助 %1：
%2</source>
        <translation>Cannot open the help book %1:
%2</translation>
    </message>
    <message>
        <source>Quillmate 帮助</source>
        <translation>Quillmate Help</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>在 Quillmate 中编辑页面</source>
        <translation>Edit Page in Quillmate</translation>
    </message>
    <message>
        <source>预览帮助</source>
        <translation>Preview Help</translation>
    </message>
    <message>
        <source>这个结点没有页面文件。</source>
        <translation>This node has no page file.</translation>
    </message>
</context>
<context>
    <name>CPageEditorWnd</name>
    <message>
        <source>保存页面</source>
        <translation>Save Page</translation>
    </message>
    <message>
        <source>无法读取页面 %1。</source>
        <translation>Cannot read the page %1.</translation>
    </message>
    <message>
        <source>页面没有保存：GB2312 不能表示这些字符：%1
请删除或替换它们，或者写成字符引用（例如 &amp;#8364;）。</source>
        <translation>The page was not saved: GB2312 cannot represent these characters: %1
Delete or replace them, or write them as character references (for example &amp;#8364;).</translation>
    </message>
    <message>
        <source>无法保存页面 %1：%2</source>
        <translation>Cannot save the page %1: %2</translation>
    </message>
    <message>
        <source>编辑页面 - %1%2</source>
        <translation>Edit Page - %1%2</translation>
    </message>
    <message>
        <source>页面 %1 已经修改。是否保存？</source>
        <translation>The page %1 has changed. Save it?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CPreferenceDlg</name>
    <message>
        <source>双击结点时在 Quillmate 中编辑页面</source>
        <translation>Double-clicking a node edits its page in Quillmate</translation>
    </message>
</context>
<context>
    <name>Quillmate</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工程(&amp;P)</source>
        <translation>&amp;Project</translation>
    </message>
    <message>
        <source>窗口(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>新建工程(&amp;N)	Ctrl+N</source>
        <translation>&amp;New Project	Ctrl+N</translation>
    </message>
    <message>
        <source>打开工程(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open Project...	Ctrl+O</translation>
    </message>
    <message>
        <source>关闭工程(&amp;C)</source>
        <translation>&amp;Close Project</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>Print Set&amp;up...</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>排序(直接子结点)</source>
        <translation>Sort (Direct Children)</translation>
    </message>
    <message>
        <source>删除结点</source>
        <translation>Delete Node</translation>
    </message>
    <message>
        <source>结点属性</source>
        <translation>Node Properties</translation>
    </message>
    <message>
        <source>节点在兄弟结点中向上移动</source>
        <translation>Move the node up among its siblings</translation>
    </message>
    <message>
        <source>节点在兄弟结点中向下移动</source>
        <translation>Move the node down among its siblings</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>工程设置(&amp;S)</source>
        <translation>Project &amp;Settings</translation>
    </message>
    <message>
        <source>产生 hhp, hhc, hhk</source>
        <translation>Generate hhp, hhc, hhk</translation>
    </message>
    <message>
        <source>产生文档 (选中节点)</source>
        <translation>Generate Documents (Selected Node)</translation>
    </message>
    <message>
        <source>窗口类型</source>
        <translation>Window Types</translation>
    </message>
    <message>
        <source>新建窗口(&amp;N)</source>
        <translation>&amp;New Window</translation>
    </message>
    <message>
        <source>层叠(&amp;C)</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>平铺(&amp;T)</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>排列图标(&amp;A)</source>
        <translation>&amp;Arrange Icons</translation>
    </message>
    <message>
        <source>帮助	F1</source>
        <translation>Help	F1</translation>
    </message>
    <message>
        <source>关于 Quillmate(&amp;A)...</source>
        <translation>&amp;About Quillmate...</translation>
    </message>
    <message>
        <source>插入结点	Alt+A</source>
        <translation>Insert Node	Alt+A</translation>
    </message>
    <message>
        <source>显示类列表</source>
        <translation>Show Class List</translation>
    </message>
    <message>
        <source>显示文件列表</source>
        <translation>Show File List</translation>
    </message>
    <message>
        <source>编辑目标文档</source>
        <translation>Edit Target Document</translation>
    </message>
    <message>
        <source>浏览目标文档</source>
        <translation>Browse Target Document</translation>
    </message>
    <message>
        <source>添加源文件</source>
        <translation>Add Source Files</translation>
    </message>
    <message>
        <source>删除源文件</source>
        <translation>Remove Source File</translation>
    </message>
    <message>
        <source>建立新文档
新建</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>打开一个现有文档
打开</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>关闭活动文档
关闭</source>
        <translation>Close the active document
Close</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>改变打印机及打印选项
打印设置</source>
        <translation>Change the printer and printing options
Print Setup</translation>
    </message>
    <message>
        <source>打印活动文档
打印</source>
        <translation>Print the active document
Print</translation>
    </message>
    <message>
        <source>显示整页
打印预览</source>
        <translation>Display full pages
Print Preview</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>撤消最后一步操作
撤消</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上
剪切</source>
        <translation>Cut the selection and put it on the Clipboard
Cut</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上
复制</source>
        <translation>Copy the selection and put it on the Clipboard
Copy</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>Insert Clipboard contents
Paste</translation>
    </message>
    <message>
        <source>为活动文档打开另一个窗口
新建窗口</source>
        <translation>Open another window for the active document
New Window</translation>
    </message>
    <message>
        <source>将图标排列在窗口底部
排列图标</source>
        <translation>Arrange icons at the bottom of the window
Arrange Icons</translation>
    </message>
    <message>
        <source>排列窗口成相互重叠
层叠窗口</source>
        <translation>Arrange windows so they overlap
Cascade Windows</translation>
    </message>
    <message>
        <source>排列窗口成互不重叠
平铺窗口</source>
        <translation>Arrange windows as non-overlapping tiles
Tile Windows</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权
关于</source>
        <translation>Display program information, version number and copyright
About</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>Quit the application; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>打开帮助文件
帮助</source>
        <translation>Open the help file
Help</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>Switch to the next window pane
Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格
前一窗格</source>
        <translation>Switch back to the previous window pane
Previous Pane</translation>
    </message>
    <message>
        <source>工程设置
工程设置</source>
        <translation>Project settings
Project Settings</translation>
    </message>
    <message>
        <source>产生 hhp, hhc, hhk
产生 hhp, hhc, hhk</source>
        <translation>Generate hhp, hhc, hhk
Generate hhp, hhc, hhk</translation>
    </message>
    <message>
        <source>产生文档 (选中节点)
选中的节点产生自动文档</source>
        <translation>Generate documents (selected node)
Generate documents for the selected node</translation>
    </message>
    <message>
        <source>向上移动
节点在兄弟结点中向上移动</source>
        <translation>Move Up
Move the node up among its siblings</translation>
    </message>
    <message>
        <source>向下移动
节点在兄弟结点中向下移动</source>
        <translation>Move Down
Move the node down among its siblings</translation>
    </message>
    <message>
        <source>向文件列表添加源文件
添加源文件</source>
        <translation>Add source files to the file list
Add Source Files</translation>
    </message>
    <message>
        <source>从文件列表删除选中的源文件
删除源文件</source>
        <translation>Remove the selected source file from the file list
Remove Source File</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>关于 Quillmate</source>
        <translation>About Quillmate</translation>
    </message>
    <message>
        <source>Quillmate 2.0.0.4 Prerelease2
预发行2</source>
        <translation>Quillmate 2.0.0.4 Prerelease2
Prerelease 2</translation>
    </message>
    <message>
        <source>为 C/C++ 代码编写 HTML Help 参考文档。版权所有 (C) Fernhollow</source>
        <translation>Writes HTML Help reference documentation for C/C++ code. Copyright (C) Fernhollow</translation>
    </message>
    <message>
        <source>访问 Fernhollow - Quillmate 主页</source>
        <translation>Visit the Fernhollow - Quillmate home page</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>创建 Quillmate 工程</source>
        <translation>Create a Quillmate Project</translation>
    </message>
    <message>
        <source>文档工程名:</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>所在位置:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>源代码根目录:</source>
        <translation>Source root folder:</translation>
    </message>
    <message>
        <source>工程将位于“所在位置”下面的一个和工程名同名的目录中。</source>
        <translation>The project goes into a folder named after the project, inside “Location”.</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>作为顶层节点</source>
        <translation>Top-level node</translation>
    </message>
    <message>
        <source>否则作为当前结点的子结点</source>
        <translation>Otherwise a child of the current node</translation>
    </message>
    <message>
        <source>本节点的文档</source>
        <translation>Document of this node</translation>
    </message>
    <message>
        <source>从C/C++文件产生形成子结点(.c .cpp .h .dsp)</source>
        <translation>Child nodes from C/C++ files (.c .cpp .h .dsp)</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>工程默认模板</source>
        <translation>Project default template</translation>
    </message>
    <message>
        <source>父节点模板</source>
        <translation>Parent node template</translation>
    </message>
    <message>
        <source>文档生成模板</source>
        <translation>Document template</translation>
    </message>
    <message>
        <source>结点名重复，请重新编辑名字。</source>
        <translation>A node with this name already exists. Please choose another name.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>是否真的要将此节点删除</source>
        <translation>Do you really want to delete this node?</translation>
    </message>
    <message>
        <source>节点删除</source>
        <translation>Delete Node</translation>
    </message>
    <message>
        <source>浏览目标文档的命令</source>
        <translation>Command to browse the target document</translation>
    </message>
    <message>
        <source>编辑目标文档的命令</source>
        <translation>Command to edit the target document</translation>
    </message>
    <message>
        <source>界面语言（重新启动后生效）</source>
        <translation>Interface language (takes effect after a restart)</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>选择处理命令</source>
        <translation>Choose Command</translation>
    </message>
    <message>
        <source>这些是本桌面上登记的能打开 HTML 页面的应用程序，和文件管理器中“打开方式”列出的一致：</source>
        <translation>These are the applications this desktop has for HTML pages, the same ones the file manager lists under &quot;Open With&quot;:</translation>
    </message>
    <message>
        <source>页面类型的默认应用程序 (open)</source>
        <translation>Default application for pages (open)</translation>
    </message>
    <message>
        <source>纯文本的默认编辑程序 (edit)</source>
        <translation>Default editor for plain text (edit)</translation>
    </message>
    <message>
        <source>无法打开 %1：
%2</source>
        <translation>Cannot open %1:
%2</translation>
    </message>
    <message>
        <source>文件不存在，或者打开它的应用程序已不在本机上。</source>
        <translation>The file does not exist, or the application that opens it is no longer installed.</translation>
    </message>
    <message>
        <source>文件所在的文件夹不存在。请先产生文档。</source>
        <translation>The file&apos;s folder does not exist. Generate the documentation first.</translation>
    </message>
    <message>
        <source>没有权限读取这个文件或者运行打开它的应用程序。</source>
        <translation>You may not read this file or run the application that opens it.</translation>
    </message>
    <message>
        <source>内存不足，应用程序无法启动。</source>
        <translation>Not enough memory to start the application.</translation>
    </message>
    <message>
        <source>打开这个文件的应用程序不是可以运行的程序。</source>
        <translation>The application that opens this file is not a program that can run.</translation>
    </message>
    <message>
        <source>本桌面上没有能用所选处理命令打开这种文件的应用程序。请在“选项”中另选一个。</source>
        <translation>This desktop has no application to open this kind of file with the chosen command. Choose another one in Options.</translation>
    </message>
    <message>
        <source>打开这个文件的应用程序没能启动。</source>
        <translation>The application that opens this file failed to start.</translation>
    </message>
    <message>
        <source>节点“%1”没有页面，没有可打开的文件。请在它的属性中指定一个页面。</source>
        <translation>The node &quot;%1&quot; has no page, so there is no file to open. Give it a page in its properties.</translation>
    </message>
    <message>
        <source>是否真的要将节点“%1”删除</source>
        <translation>Do you really want to delete the node &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>工程设置</source>
        <translation>Project Settings</translation>
    </message>
    <message>
        <source>导入引擎</source>
        <translation>Import engine</translation>
    </message>
    <message>
        <source>clang（编译器的理解）</source>
        <translation>clang (the compiler&apos;s view)</translation>
    </message>
    <message>
        <source>兼容（旧工程的启发式解析）</source>
        <translation>compatible (the heuristic parser of older projects)</translation>
    </message>
    <message>
        <source>包含目录（每行一个）</source>
        <translation>Include folders (one a line)</translation>
    </message>
    <message>
        <source>宏定义（每行一个，NAME 或 NAME=VALUE）</source>
        <translation>Defines (one a line, NAME or NAME=VALUE)</translation>
    </message>
    <message>
        <source>pkg-config 包（每行一个）</source>
        <translation>pkg-config packages (one a line)</translation>
    </message>
    <message>
        <source>语言标准</source>
        <translation>Language standard</translation>
    </message>
    <message>
        <source>编译数据库</source>
        <translation>Compile database</translation>
    </message>
    <message>
        <source>无法写入导入设置文件：</source>
        <translation>Cannot write the import settings file: </translation>
    </message>
    <message>
        <source>源代码根目录</source>
        <translation>Source root folder</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>填加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>改名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>窗口标题：</source>
        <translation>Window title:</translation>
    </message>
    <message>
        <source>使用导航、索引、搜索和书签面板</source>
        <translation>Use the navigation, index, search and bookmark panes</translation>
    </message>
    <message>
        <source>导航面板宽度</source>
        <translation>Navigation pane width</translation>
    </message>
    <message>
        <source>自动同步</source>
        <translation>Auto synchronize</translation>
    </message>
    <message>
        <source>自动显示隐藏面板</source>
        <translation>Auto show/hide panes</translation>
    </message>
    <message>
        <source>搜索面板</source>
        <translation>Search pane</translation>
    </message>
    <message>
        <source>高级搜索</source>
        <translation>Advanced search</translation>
    </message>
    <message>
        <source>书签面板</source>
        <translation>Bookmarks pane</translation>
    </message>
    <message>
        <source>是否保存对 %1 的修改？</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Quillm 文件 (*.qmp)</source>
        <translation>Quillm Files (*.qmp)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>找不到帮助文件 Quillmate.chm。已查找：
%1</source>
        <translation>Cannot find the help file Quillmate.chm. Looked in:
%1</translation>
    </message>
    <message>
        <source>文本含有 GB2312 无法表示的字符：
%1</source>
        <translation>The text holds characters that GB2312 cannot represent:
%1</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>无法列出下列文件，它们的名字不能用 GB2312 表示：</source>
        <translation>Cannot list these files; their names cannot be written in GB2312:</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>File List</translation>
    </message>
    <message>
        <source>页面状态</source>
        <translation>Page Status</translation>
    </message>
    <message>
        <source>列出每个页面及其结点和状态
页面状态</source>
        <translation>Lists every page with its node and state
Page Status</translation>
    </message>
    <message>
        <source>状态(&amp;S):</source>
        <translation>&amp;State:</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>页面</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>结点</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>未生成</source>
        <translation>new</translation>
    </message>
    <message>
        <source>最新</source>
        <translation>current</translation>
    </message>
    <message>
        <source>已修改</source>
        <translation>edited</translation>
    </message>
    <message>
        <source>已过时</source>
        <translation>stale</translation>
    </message>
    <message>
        <source>已丢失</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>孤立</source>
        <translation>orphan</translation>
    </message>
    <message>
        <source>手写</source>
        <translation>manual</translation>
    </message>
    <message>
        <source>被占用</source>
        <translation>blocked</translation>
    </message>
    <message>
        <source>此页面已被作者修改，而它描述的声明此后已改变</source>
        <translation>The author edited this page, and the declaration it describes has changed since</translation>
    </message>
    <message>
        <source>编译帮助文件 (chm)</source>
        <translation>Compile Help (chm)</translation>
    </message>
    <message>
        <source>产生 hhp, hhc, hhk，用 chmcmd 编译成 chm 帮助文件，并检查每个页面都在其中
编译帮助文件</source>
        <translation>Writes the hhp, hhc and hhk files, compiles them with chmcmd into a chm help book and checks that every page is inside
Compile Help</translation>
    </message>
    <message>
        <source>工程文件 %1 在上次打开或保存后已被其他程序修改。保存将覆盖那些修改，是否仍要保存？</source>
        <translation>The project file %1 was changed by another program since it was opened or saved. Saving will overwrite those changes. Save anyway?</translation>
    </message>
    <message>
        <source>正在编译帮助文件...</source>
        <translation>Compiling the help book...</translation>
    </message>
    <message>
        <source>帮助文件已编译。</source>
        <translation>The help book was compiled.</translation>
    </message>
    <message>
        <source>帮助文件编译失败，详情见 Log 窗格：</source>
        <translation>Compiling the help book failed; the Log pane has the details:</translation>
    </message>
    <message>
        <source>在下一个文件或页面之前停止解析或生成</source>
        <translation>Stop parsing or generating before the next file or page</translation>
    </message>
</context>
</TS>
