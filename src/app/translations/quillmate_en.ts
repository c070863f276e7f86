<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CHelpBrowser</name>
    <message>
        <source>此页已损坏，无法显示：%1</source>
        <translation>This page is damaged and cannot be shown: %1</translation>
    </message>
    <message>
        <source>帮助文件中没有此页：%1</source>
        <translation>The help file has no such page: %1</translation>
    </message>
    <message>
        <source>此页在帮助文件中的位置已损坏，下面的内容可能不完整，或者属于别的页面。</source>
        <translation>The place of this page in the help file is damaged: what follows may be incomplete, or belong to another page.</translation>
    </message>
</context>
<context>
    <name>CHelpViewerWnd</name>
    <message>
        <source>没有找到主题。</source>
        <translation>No topics found.</translation>
    </message>
    <message>
        <source>找到 %1 个主题：</source>
        <translation>%1 topics found:</translation>
    </message>
    <message>
        <source>帮助 %1 已损坏，其余部分仍可阅读：
%2</source>
        <translation>The help %1 is damaged; the rest of it can still be read:
%2</translation>
    </message>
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
</context>
<context>
    <name>CPageEditorWnd</name>
    <message>
        <source>保存页面</source>
        <translation>Save Page</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>生成器现在写的页面</source>
        <translation>Page Generated Now</translation>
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
    <message>
        <source>插入链接...</source>
        <translation>Insert Link...</translation>
    </message>
    <message>
        <source>插入到本书另一个页面的链接（从目录或索引中选择）</source>
        <translation>Insert a link to another page of the book (chosen from the contents or the index)</translation>
    </message>
    <message>
        <source>插入图片...</source>
        <translation>Insert Picture...</translation>
    </message>
    <message>
        <source>把图片复制到页面所在的文件夹并插入</source>
        <translation>Copy a picture into the page&apos;s folder and insert it</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>在页面中查找 (Ctrl+F)</source>
        <translation>Find in the page (Ctrl+F)</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>在页面中查找并替换 (Ctrl+H)</source>
        <translation>Find and replace in the page (Ctrl+H)</translation>
    </message>
    <message>
        <source>链接只能指向打开的工程中的页面：请先打开这个页面所属的工程。</source>
        <translation>A link can only go to a page of the open project: open the project this page belongs to first.</translation>
    </message>
    <message>
        <source>插入图片</source>
        <translation>Insert Picture</translation>
    </message>
    <message>
        <source>图片 (*.png *.gif *.jpg *.jpeg *.bmp *.svg)</source>
        <translation>Pictures (*.png *.gif *.jpg *.jpeg *.bmp *.svg)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>无法插入图片 %1：文件名不能用 GB2312 表示。</source>
        <translation>Cannot insert the picture %1: its name cannot be written in GB2312.</translation>
    </message>
    <message>
        <source>无法插入图片 %1：%2</source>
        <translation>Cannot insert the picture %1: %2</translation>
    </message>
</context>
<context>
    <name>CPageFindBar</name>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>替换为：</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>查找：</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>找不到“%1”。</source>
        <translation>&quot;%1&quot; was not found.</translation>
    </message>
    <message numerus="yes">
        <source>已替换 %n 处。</source>
        <translation>
            <numerusform>Replaced %n time.</numerusform>
            <numerusform>Replaced %n times.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CPageLinkDlg</name>
    <message>
        <source>插入链接</source>
        <translation>Insert Link</translation>
    </message>
    <message>
        <source>键入要找的关键字</source>
        <translation>Type the keyword to find</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>索引</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CPageSearchWnd</name>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>在所有页面中查找</source>
        <translation>Find in All Pages</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>页面</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>查找：</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>页面是 GB2312 文字：GB2312 不能表示要查找的文字。</source>
        <translation>The pages are GB2312 text: GB2312 cannot represent the text to find.</translation>
    </message>
    <message>
        <source>找不到“%1”。</source>
        <translation>&quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>找到 %1 处，在 %2 个页面中。</source>
        <translation>%1 found in %2 page(s).</translation>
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
    <name>CoreText</name>
    <message>
        <source>分析源文件</source>
        <translation>Parsing File(s)</translation>
    </message>
    <message>
        <source>源文件分析完成。</source>
        <translation>Parsing source file(s) completed.</translation>
    </message>
    <message>
        <source>产生文档</source>
        <translation>Generating documents</translation>
    </message>
    <message>
        <source>产生失败：%1 个文件无法写入，%2 个页面按跟踪规则保留。</source>
        <translation>Generation failed: %1 file(s) could not be written, %2 page(s) kept by the tracking rule.</translation>
    </message>
    <message>
        <source>产生完成！%1 个页面按跟踪规则保留。</source>
        <translation>Generation complete! %1 page(s) kept by the tracking rule.</translation>
    </message>
    <message>
        <source>产生完成！</source>
        <translation>Generation complete!</translation>
    </message>
    <message>
        <source>正在产生 Hhp、Hhc、Hhk 文件...</source>
        <translation>Generating Hhp, Hhc, Hhk file...</translation>
    </message>
    <message>
        <source>正在产生 %1</source>
        <translation>Generating %1</translation>
    </message>
    <message>
        <source>完成。</source>
        <translation>Completed.</translation>
    </message>
    <message>
        <source>错误：</source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>警告：</source>
        <translation>Warning: </translation>
    </message>
    <message>
        <source>chmcmd：Free Pascal 的帮助编译器，(c) 2010-2019 Free Pascal core。</source>
        <translation>chmcmd, a CHM compiler. (c) 2010-2019 Free Pascal core.</translation>
    </message>
    <message>
        <source>chmcmd 正在写入帮助文件 %1</source>
        <translation>Writing CHM %1</translation>
    </message>
    <message>
        <source>chmcmd 提示：索引共 %1 项</source>
        <translation>Note: Index items:%1</translation>
    </message>
    <message>
        <source>chmcmd 提示：帮助文件带有二进制索引</source>
        <translation>Note: CHM has binary index</translation>
    </message>
    <message>
        <source>chmcmd 警告：文件 %1 不存在</source>
        <translation>Warning: File %1 does not exist</translation>
    </message>
    <message>
        <source>chmcmd 警告：%2 链接的文件 %1 在磁盘上找不到</source>
        <translation>Warning: Found file %1 while scanning %2, but couldn&apos;t find it on disk</translation>
    </message>
    <message>
        <source>chmcmd 出现未处理的异常，位置 %1：</source>
        <translation>An unhandled exception occurred at %1:</translation>
    </message>
    <message>
        <source>chmcmd 无法打开文件 %1：%2</source>
        <translation>EFOpenError: Unable to open file %1: %2</translation>
    </message>
    <message>
        <source>chmcmd 提示：</source>
        <translation>Note: </translation>
    </message>
    <message>
        <source>文件不存在或无法读取</source>
        <translation>the file does not exist or cannot be read</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>读取文件时出错</source>
        <translation>an error occurred while reading the file</translation>
    </message>
    <message>
        <source>Error: 无法读取源文件 %s：%s</source>
        <translation>Error: cannot read the source file %1: %2</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是文件</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>不是普通文件（管道或设备），没有打开</source>
        <translation>not a regular file (a pipe or a device); not opened</translation>
    </message>
    <message>
        <source>无法读取：</source>
        <translation>cannot read: </translation>
    </message>
    <message>
        <source>源文件根目录没有设置或不是完整路径，无法定位这个相对路径</source>
        <translation>the source root is not set or not a full path, so this relative path cannot be found</translation>
    </message>
    <message>
        <source>下列源文件无法读取。本次导入保留了这些章节的全部类和函数，没有删除任何结点：</source>
        <translation>These source files could not be read. This import kept every class and function of their chapters and deleted no node:</translation>
    </message>
    <message>
        <source>Warning: 两个头文件中定义了相同的类 %s，两处定义的成员函数将会被合并到一起
	&gt; %s
	&gt; %s</source>
        <translation>Warning: two headers define the same class %1; the member functions of both are merged
	&gt; %2
	&gt; %3</translation>
    </message>
    <message>
        <source>“%s”的页面名改为“%s”。</source>
        <translation>The page name of &quot;%1&quot; changed to &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>标题“%s”的文件夹名改为“%s”。</source>
        <translation>The folder name of the title &quot;%1&quot; changed to &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>无法创建文件夹：</source>
        <translation>cannot create the folder: </translation>
    </message>
    <message>
        <source>无法写入文件：</source>
        <translation>cannot write the file: </translation>
    </message>
    <message>
        <source>不是普通文件，无法写入：</source>
        <translation>not a regular file, cannot write: </translation>
    </message>
    <message>
        <source>是符号链接，Quillmate 不会通过它写入。</source>
        <translation>is a symbolic link; Quillmate does not write through it.</translation>
    </message>
    <message>
        <source>的符号链接，文档写入其中。</source>
        <translation>, into which the documents are written.</translation>
    </message>
    <message>
        <source>：页面记录已损坏，本次按文件时间判断是否可以改写页面。</source>
        <translation>: the page record is damaged; this time the file times decide whether a page may be rewritten.</translation>
    </message>
    <message>
        <source>：没有页面记录，本次按文件时间判断是否可以改写页面。</source>
        <translation>: there is no page record; this time the file times decide whether a page may be rewritten.</translation>
    </message>
    <message>
        <source>在 Quillmate 首次产生此文件之前就已经存在。</source>
        <translation>existed before Quillmate first generated it.</translation>
    </message>
    <message>
        <source>文件被用户修改。</source>
        <translation>the file was changed by its author.</translation>
    </message>
    <message>
        <source>无法打开文件。</source>
        <translation>the file cannot be opened.</translation>
    </message>
    <message>
        <source>无法得到文件时间。</source>
        <translation>the file&apos;s time cannot be read.</translation>
    </message>
    <message>
        <source>未知错误。</source>
        <translation>unknown error.</translation>
    </message>
    <message>
        <source>文件未找到 ERROR_FILE_NOT_FOUND。</source>
        <translation>File not found (ERROR_FILE_NOT_FOUND).</translation>
    </message>
    <message>
        <source>路径未找到 ERROR_PATH_NOT_FOUND。</source>
        <translation>Path not found (ERROR_PATH_NOT_FOUND).</translation>
    </message>
    <message>
        <source>文件拒绝访问 SE_ERR_ACCESSDENIED。</source>
        <translation>Access denied (SE_ERR_ACCESSDENIED).</translation>
    </message>
    <message>
        <source>内存不足，无法完成操作 SE_ERR_OOM。</source>
        <translation>Out of memory (SE_ERR_OOM).</translation>
    </message>
    <message>
        <source>exe文件非法，可能不是Win32格式 ERROR_BAD_FORMAT。</source>
        <translation>Not a valid program (ERROR_BAD_FORMAT).</translation>
    </message>
    <message>
        <source>共享冲突 SE_ERR_SHARE。</source>
        <translation>Sharing violation (SE_ERR_SHARE).</translation>
    </message>
    <message>
        <source>文件关联错误 SE_ERR_ASSOCINCOMPLETE。</source>
        <translation>Incomplete file association (SE_ERR_ASSOCINCOMPLETE).</translation>
    </message>
    <message>
        <source>DDE超时 SE_ERR_DDETIMEOUT。</source>
        <translation>DDE timeout (SE_ERR_DDETIMEOUT).</translation>
    </message>
    <message>
        <source>DDE事务失败 SE_ERR_DDEFAIL。</source>
        <translation>DDE transaction failed (SE_ERR_DDEFAIL).</translation>
    </message>
    <message>
        <source>没有应用程序和这种文件关联 SE_ERR_NOASSOC。</source>
        <translation>No application is associated with this kind of file (SE_ERR_NOASSOC).</translation>
    </message>
    <message>
        <source>动态链接库没找到 SE_ERR_DLLNOTFOUND。</source>
        <translation>Library not found (SE_ERR_DLLNOTFOUND).</translation>
    </message>
    <message>
        <source>未知的错误代码。</source>
        <translation>Unknown error code.</translation>
    </message>
    <message>
        <source>创建工程失败，目标目录可能已经存在。</source>
        <translation>Could not create the project; the folder may exist already. </translation>
    </message>
    <message>
        <source>创建工程失败：</source>
        <translation>Could not create the project: </translation>
    </message>
    <message>
        <source>系统原因：</source>
        <translation>the system says: </translation>
    </message>
    <message>
        <source>名称不能用作文件夹名</source>
        <translation>the name cannot be a folder name</translation>
    </message>
    <message>
        <source>没有指定位置</source>
        <translation>no location was given</translation>
    </message>
    <message>
        <source>Warning: 无法读取本地选项文件</source>
        <translation>Warning: cannot read the local options file</translation>
    </message>
    <message>
        <source>。源文件根目录：</source>
        <translation>. Source root: </translation>
    </message>
    <message>
        <source>。没有设置源文件根目录，相对路径的源文件将无法导入；保存工程时不会改写这个文件。</source>
        <translation>. No source root is set: source files with relative paths cannot be imported; saving the project leaves this file alone.</translation>
    </message>
    <message>
        <source>文件已损坏或不是本地选项文件</source>
        <translation>the file is damaged or not a local options file</translation>
    </message>
    <message>
        <source>无法打开工程文件</source>
        <translation>Cannot open the project file</translation>
    </message>
    <message>
        <source>无法保存工程文件</source>
        <translation>Cannot save the project file</translation>
    </message>
    <message>
        <source>文件意外结束</source>
        <translation>the file ends too early</translation>
    </message>
    <message>
        <source>不是 Quillmate 工程文件，或文件已损坏</source>
        <translation>not a Quillmate project file, or the file is damaged</translation>
    </message>
    <message>
        <source>工程文件的版本不受支持</source>
        <translation>the project file&apos;s version is not supported</translation>
    </message>
    <message>
        <source>章节嵌套超过</source>
        <translation>chapters nested deeper than</translation>
    </message>
    <message>
        <source>层，文件可能已损坏</source>
        <translation>levels; the file may be damaged</translation>
    </message>
    <message>
        <source>Error: 无法写入文件</source>
        <translation>Error: cannot write the file</translation>
    </message>
    <message>
        <source>工程正被另一个程序修改，请稍后再试：</source>
        <translation>Another program is changing the project; try again later: </translation>
    </message>
    <message>
        <source>结点名不能为空，请输入名字。</source>
        <translation>The node name cannot be empty; please enter a name.</translation>
    </message>
    <message>
        <source>结点名重复，请重新编辑名字。</source>
        <translation>The node name is taken; please choose another.</translation>
    </message>
    <message>
        <source>无法插入：章节最多嵌套</source>
        <translation>Cannot insert: chapters nest at most</translation>
    </message>
    <message>
        <source>解析已取消，没有删除任何类或函数。</source>
        <translation>Parsing cancelled; no class or function was deleted.</translation>
    </message>
    <message>
        <source>生成已取消。</source>
        <translation>Generation cancelled.</translation>
    </message>
    <message>
        <source>请选择一个结点。</source>
        <translation>Please select a node.</translation>
    </message>
    <message>
        <source>中文(中国)</source>
        <translation>Chinese (China)</translation>
    </message>
    <message>
        <source>帮助文件已损坏，无法显示。</source>
        <translation>The help file is damaged and cannot be shown.</translation>
    </message>
    <message>
        <source>帮助文件的目录已损坏，其中一部分页面已丢失。</source>
        <translation>The directory of the help file is damaged: some of its pages are lost.</translation>
    </message>
    <message>
        <source>帮助文件缺少目录或索引列出的 %zu 个页面，例如 %s。</source>
        <translation>The help file lacks %1 pages that its contents or index list, such as %2.</translation>
    </message>
    <message>
        <source>帮助文件的目录或索引已损坏，显示的可能不完整：%s</source>
        <translation>The contents or index of the help file is damaged; what is shown may be incomplete: %1</translation>
    </message>
    <message>
        <source>帮助文件中有 %zu 个页面的位置已损坏，它们可能不完整或显示别的内容。</source>
        <translation>The places of %1 pages in the help file are damaged: they may be incomplete or show other content.</translation>
    </message>
    <message>
        <source>找不到帮助文件。</source>
        <translation>The help file cannot be found.</translation>
    </message>
    <message>
        <source>不是可以读取的帮助文件 (.chm)。</source>
        <translation>Not a readable help file (.chm).</translation>
    </message>
    <message>
        <source>文件夹里没有帮助工程文件 (.hhp) 或目录文件 (.hhc)。</source>
        <translation>The folder holds no help project file (.hhp) or contents file (.hhc).</translation>
    </message>
    <message>
        <source>正在编译帮助文件</source>
        <translation>Compiling the help file</translation>
    </message>
    <message>
        <source>Error: 找不到帮助编译器 chmcmd，请安装 Debian 软件包 fp-utils（apt-get install fp-utils）。</source>
        <translation>Error: the help compiler chmcmd cannot be found; please install the Debian package fp-utils (apt-get install fp-utils).</translation>
    </message>
    <message>
        <source>Error: 无法启动帮助编译器</source>
        <translation>Error: cannot start the help compiler</translation>
    </message>
    <message>
        <source>Error: 帮助编译器异常结束，退出码</source>
        <translation>Error: the help compiler failed with exit code</translation>
    </message>
    <message>
        <source>Error: 帮助编译器没有产生帮助文件</source>
        <translation>Error: the help compiler made no help file</translation>
    </message>
    <message>
        <source>Error: 无法准备编译用的临时文件夹</source>
        <translation>Error: cannot prepare the temporary folder for the compiler</translation>
    </message>
    <message>
        <source>Error: 无法读取帮助工程文件</source>
        <translation>Error: cannot read the help project file</translation>
    </message>
    <message>
        <source>Error: 无法读取帮助文件</source>
        <translation>Error: cannot read the help file</translation>
    </message>
    <message>
        <source>Error: 帮助文件中缺少页面</source>
        <translation>Error: the help file lacks the page</translation>
    </message>
    <message>
        <source>Error: 帮助文件中的页面与磁盘上的文件不同（另一个页面占用了它的名字）：</source>
        <translation>Error: a page in the help file differs from the file on disk (another page took its name): </translation>
    </message>
    <message>
        <source>Error: 帮助文件中缺少默认主题，请在 DocFiles 文件夹中放一个手写的页面</source>
        <translation>Error: the help file lacks its default topic; put a page of your own in the DocFiles folder:</translation>
    </message>
    <message>
        <source>帮助文件已编译：</source>
        <translation>Help file compiled: </translation>
    </message>
    <message>
        <source>个页面全部在内。</source>
        <translation>pages, every one inside.</translation>
    </message>
    <message>
        <source>Error: 帮助文件编译失败：编译器报告的错误</source>
        <translation>Error: the help file did not compile: errors the compiler reported:</translation>
    </message>
    <message>
        <source>个，不在帮助文件中的页面</source>
        <translation>, pages missing from the help file:</translation>
    </message>
    <message>
        <source>已写入本书的首页</source>
        <translation>Wrote the book&apos;s home page</translation>
    </message>
    <message>
        <source>这是本书的首页。请在这里写下本书讲什么、读者从哪里读起；这个页面由你编写，Quillmate 不会改写它。</source>
        <translation>This is the book&apos;s home page. Write here what the book covers and where a reader starts; the page is yours and Quillmate never rewrites it.</translation>
    </message>
    <message>
        <source>Warning: 两个头文件中定义了相同的类 %s，两处定义的成员函数将会被合并到一起
	&gt; %s
	&gt; %s</source>
        <translation>Warning: two headers define the same class %1; the member functions of both are merged
	&gt; %2
	&gt; %3</translation>
    </message>
    <message>
        <source>文件超过</source>
        <translation>the file is larger than</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>Warning: 两个头文件中定义了相同的类 %s，两处定义的成员函数将会被合并到一起
	&gt; %s
	&gt; %s</source>
        <translation>Warning: two headers define the same class %1; the member functions of both are merged
	&gt; %2
	&gt; %3</translation>
    </message>
    <message>
        <source>无法改名：章节的页面要移到的文件夹已经存在：</source>
        <translation>Cannot rename: the folder the chapter's pages would move to exists already: </translation>
    </message>
    <message>
        <source>。请换一个标题，或先移走那个文件夹。</source>
        <translation>. Choose another title, or move that folder away first.</translation>
    </message>
    <message>
        <source>无法移动章节的文件夹</source>
        <translation>Cannot move the chapter's folder</translation>
    </message>
    <message>
        <source>章节的页面随章节移到新的文件夹：</source>
        <translation>The chapter's pages moved with it to a new folder: </translation>
    </message>
    <message>
        <source>Error: 编译已取消，原来的帮助文件保持不变。</source>
        <translation>Error: the compile was cancelled; the previous help book is kept.</translation>
    </message>
</context>
<context>
    <name>Quillmate</name>
    <message>
        <source>编译的帮助文件 (*.chm)</source>
        <translation>Compiled help files (*.chm)</translation>
    </message>
    <message>
        <source>最近的帮助文件(&amp;B)</source>
        <translation>Recent &amp;Books</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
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
        <source>全部保存(&amp;L)	Ctrl+Shift+S</source>
        <translation>Save A&amp;ll	Ctrl+Shift+S</translation>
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
        <source>撤消%1(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo %1	Ctrl+Z</translation>
    </message>
    <message>
        <source>重做(&amp;R)	Ctrl+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>重做%1(&amp;R)	Ctrl+Y</source>
        <translation>&amp;Redo %1	Ctrl+Y</translation>
    </message>
    <message>
        <source>重做上次撤消的操作
重做</source>
        <translation>Redo the last action undone
Redo</translation>
    </message>
    <message>
        <source>插入“%1”</source>
        <translation>Insert &quot;%1&quot;</translation>
    </message>
    <message>
        <source>删除“%1”</source>
        <translation>Delete &quot;%1&quot;</translation>
    </message>
    <message>
        <source>重命名“%1”</source>
        <translation>Rename &quot;%1&quot;</translation>
    </message>
    <message>
        <source>修改“%1”的属性</source>
        <translation>Properties of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>移动“%1”</source>
        <translation>Move &quot;%1&quot;</translation>
    </message>
    <message>
        <source>排序“%1”的子结点</source>
        <translation>Sort &quot;%1&quot;</translation>
    </message>
    <message>
        <source>选中“%1”</source>
        <translation>Check &quot;%1&quot;</translation>
    </message>
    <message>
        <source>取消选中“%1”</source>
        <translation>Uncheck &quot;%1&quot;</translation>
    </message>
    <message>
        <source>包含文件“%1”</source>
        <translation>Include &quot;%1&quot;</translation>
    </message>
    <message>
        <source>不包含文件“%1”</source>
        <translation>Leave Out &quot;%1&quot;</translation>
    </message>
    <message>
        <source>只能在同一父结点的子结点之间移动“%1”。</source>
        <translation>&quot;%1&quot; can only move among the children of its own parent.</translation>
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
        <source>保存所有修改过的页面和工程
全部保存</source>
        <translation>Save every changed page and the project
Save All</translation>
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
        <translation>The project goes into a folder named after the project, inside &quot;Location&quot;.</translation>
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
        <source>界面语言 / Language(&amp;L)</source>
        <translation>Language / 界面语言(&amp;L)</translation>
    </message>
    <message>
        <source>跟随系统(&amp;S)</source>
        <translation>&amp;System language</translation>
    </message>
    <message>
        <source>页面语言</source>
        <translation>Page language</translation>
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
        <source>纯文本的默认编辑程序 (edit)</source>
        <translation>Default editor for plain text (edit)</translation>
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
        <source>帮助编译器</source>
        <translation>Help compiler</translation>
    </message>
    <message>
        <source>Quillmate（自带）</source>
        <translation>Quillmate (built in)</translation>
    </message>
    <message>
        <source>chmcmd（Free Pascal 的 fp-utils 包）</source>
        <translation>chmcmd (Free Pascal&apos;s fp-utils package)</translation>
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
        <source>没有文档注释的声明取用紧邻的普通注释</source>
        <translation>A declaration without a doc comment takes the ordinary comment next to it</translation>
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
        <source>发布网页帮助</source>
        <translation>Publish Web Help</translation>
    </message>
    <message>
        <source>产生 hhp, hhc, hhk，把帮助写成网页（工程旁的 Site 文件夹），带目录、索引和搜索
发布网页帮助</source>
        <translation>Writes the hhp, hhc and hhk files and the help as a web site (the Site folder beside the project) with contents, index and search
Publish Web Help</translation>
    </message>
    <message>
        <source>正在发布网页帮助... %1/%2</source>
        <translation>Publishing the web help... %1/%2</translation>
    </message>
    <message>
        <source>网页帮助的发布已取消，已写好的文件保留。</source>
        <translation>Publishing the web help was cancelled; the files already written stay.</translation>
    </message>
    <message>
        <source>网页帮助发布失败，详情见“日志”窗格。</source>
        <translation>The web help could not be published; the Log pane says why.</translation>
    </message>
    <message>
        <source>网页帮助已发布。</source>
        <translation>The web help was published.</translation>
    </message>
    <message>
        <source>网页帮助已写到 %1。
现在在浏览器中打开吗？</source>
        <translation>The web help was written to %1.
Open it in the browser now?</translation>
    </message>
    <message>
        <source>停止解析、生成或编译</source>
        <translation>Stop the import, generation or compile</translation>
    </message>
    <message>
        <source>Quillmate 版本 %1</source>
        <translation>Quillmate version %1</translation>
    </message>
    <message>
        <source>页面类型的默认应用程序 (xdg-open)</source>
        <translation>The default application for the page&apos;s type (xdg-open)</translation>
    </message>
    <message>
        <source>Quillmate 的页面编辑器 (quillmate)</source>
        <translation>Quillmate&apos;s page editor (quillmate)</translation>
    </message>
    <message>
        <source>命令“%1”无法打开 %2：
%3
可以在“编辑 → 选项”中另选浏览或编辑页面的命令。</source>
        <translation>The command &quot;%1&quot; could not open %2:
%3
Edit → Options chooses other commands to browse or edit pages.</translation>
    </message>
    <message>
        <source>Quillmate 工程 (*.qmp)</source>
        <translation>Quillmate projects (*.qmp)</translation>
    </message>
    <message>
        <source>帮助文件编译失败，详情见“日志”窗格：</source>
        <translation>The help file did not compile; the Log pane has the details:</translation>
    </message>
    <message>
        <source>工作区</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>产生文档</source>
        <translation>Generate Doc</translation>
    </message>
    <message>
        <source>工作区(&amp;W)	Alt+0</source>
        <translation>&amp;Workspace	Alt+0</translation>
    </message>
    <message>
        <source>输出(&amp;O)	Alt+2</source>
        <translation>&amp;Output	Alt+2</translation>
    </message>
    <message>
        <source>类名</source>
        <translation>Class name</translation>
    </message>
    <message>
        <source>类成员</source>
        <translation>Class member</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>所有支持的文件 (*.h *.cpp *.c *.dsp)</source>
        <translation>All supported files (*.h *.cpp *.c *.dsp)</translation>
    </message>
    <message>
        <source>头文件 (*.h)</source>
        <translation>Header files (*.h)</translation>
    </message>
    <message>
        <source>C++ 源文件 (*.cpp)</source>
        <translation>C++ source files (*.cpp)</translation>
    </message>
    <message>
        <source>C 源文件 (*.c)</source>
        <translation>C source files (*.c)</translation>
    </message>
    <message>
        <source>VC 工程文件 (*.dsp)</source>
        <translation>VC project files (*.dsp)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>所有支持的文件 (*.htm *.html)</source>
        <translation>All supported files (*.htm *.html)</translation>
    </message>
    <message>
        <source>页面模板 (*.html *.htm)</source>
        <translation>Page templates (*.html *.htm)</translation>
    </message>
    <message>
        <source>有 %1 个文件无法写入，原因见“产生文档”窗格。</source>
        <translation>%1 file(s) could not be written; the Generate Doc pane says why.</translation>
    </message>
    <message>
        <source>帮助文件没有全部写入，原因见“日志”窗格。</source>
        <translation>Not every help file was written; the Log pane says why.</translation>
    </message>
    <message>
        <source>Quillmate 工程</source>
        <translation>Quillmate project</translation>
    </message>
    <message>
        <source>页面模板</source>
        <translation>Page template</translation>
    </message>
    <message>
        <source>默认主题（帮助书的首页）</source>
        <translation>Default topic (the book's home page)</translation>
    </message>
    <message>
        <source>在页面编辑器中打开(&amp;E)</source>
        <translation>&amp;Open in Page Editor</translation>
    </message>
    <message>
        <source>保存这些设置，关闭对话框，并在页面编辑器中打开首页</source>
        <translation>Keeps these settings, closes the dialog and opens the home page in the page editor</translation>
    </message>
    <message>
        <source>类“%1”来自章节的源文件，不能单独删除。
要让它不出现在帮助中，请在章节的类列表中清除它的复选框；要删除整个章节，请选中该章节再删除。</source>
        <translation>The class &quot;%1&quot; comes from the chapter's source files and cannot be deleted on its own.
To leave it out of the book, clear its check box in the chapter's class list; to delete the whole chapter, select the chapter and delete it.</translation>
    </message>
    <message>
        <source>函数“%1”来自章节的源文件，不能单独删除。
要让它不出现在帮助中，请在类的成员列表中清除它的复选框；要删除整个章节，请选中该章节再删除。</source>
        <translation>The function &quot;%1&quot; comes from the chapter's source files and cannot be deleted on its own.
To leave it out of the book, clear its check box in the class's member list; to delete the whole chapter, select the chapter and delete it.</translation>
    </message>
    <message>
        <source>编译已取消，原来的帮助文件保持不变。</source>
        <translation>The compile was cancelled; the previous help book is kept.</translation>
    </message>
    <message>
        <source>在所有页面中查找(&amp;A)...	Ctrl+Shift+F</source>
        <translation>Find in &amp;All Pages...	Ctrl+Shift+F</translation>
    </message>
    <message>
        <source>在本书所有已保存的页面中查找文字
在所有页面中查找</source>
        <translation>Find a text in every saved page of the book
Find in All Pages</translation>
    </message>
    <message>
        <source>新建...</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>为本结点新建一个页面（按确定时写入）</source>
        <translation>Make a new page for this node (written when you press OK)</translation>
    </message>
    <message>
        <source>新建页面</source>
        <translation>New Page</translation>
    </message>
    <message>
        <source>无法写入新页面 %1：%2</source>
        <translation>Cannot write the new page %1: %2</translation>
    </message>
</context>
</TS>
