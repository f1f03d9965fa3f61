<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>cartridge</name>
    <message>
        <source>ERROR!</source>
        <translation>ERROR!</translation>
    </message>
    <message>
        <source>通信に失敗しました。
操作を中止しました。</source>
        <translation>Communication failed.
The operation was stopped.</translation>
    </message>
    <message>
        <source>error in &apos;i d&apos;</source>
        <translation>error in &apos;i d&apos;</translation>
    </message>
    <message>
        <source>error in &apos;n o&apos;</source>
        <translation>error in &apos;n o&apos;</translation>
    </message>
    <message>
        <source>読込みの終わりに&quot;OK&quot;が届きませんでした。
読み込んだデータは使いません。</source>
        <translation>No &quot;OK&quot; came at the end of the read.
The data read will not be used.</translation>
    </message>
    <message>
        <source>error in command01</source>
        <translation>error in command01</translation>
    </message>
    <message>
        <source>error in checksum</source>
        <translation>error in checksum</translation>
    </message>
    <message>
        <source>このカーネルにはポートへのアクセスがありません</source>
        <translation>this kernel has no port access</translation>
    </message>
    <message>
        <source>ポート番号が使えません</source>
        <translation>the port numbers cannot be used</translation>
    </message>
    <message>
        <source>システムのエラー %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>I/Oポート%1/%2へのアクセスが許可されていません。
root で起動するか、プログラムに CAP_SYS_RAWIO を与えてください:
  sudo setcap cap_sys_rawio+ep &lt;プログラムのパス&gt;
カーネルがロックダウン中のときは許可できません。</source>
        <translation>Access to I/O ports %1/%2 is not allowed.
Start as root, or give the program CAP_SYS_RAWIO:
  sudo setcap cap_sys_rawio+ep &lt;path of the program&gt;
It cannot be allowed while the kernel is in lockdown.</translation>
    </message>
    <message>
        <source>このシステムではI/Oポート%1/%2に直接アクセスできません。
カートリッジはx86のLinuxかWindowsでお使いください。エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。</source>
        <translation>This system cannot access I/O ports %1/%2 directly.
Use the cartridge on x86 Linux or Windows. The emulators and the demo (the built-in simulated console) work here too.</translation>
    </message>
    <message>
        <source>I/Oポート%1/%2へのアクセスをシステムが認めませんでした（%3）。
エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。</source>
        <translation>The system refused access to I/O ports %1/%2 (%3).
The emulators and the demo (the built-in simulated console) work here too.</translation>
    </message>
    <message>
        <source>ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。</source>
        <translation>The DLL (PAR_DLL.DLL) could not be linked.</translation>
    </message>
    <message>
        <source>ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。
このpar_dll.dllは別のビット数(32ビットなど)のプログラム用です。このkaldorは%1ビット版なので、%1ビット用のpar_dll.dllが必要です。</source>
        <translation>The DLL (PAR_DLL.DLL) could not be linked.
This par_dll.dll is for programs of another bitness (such as 32-bit). This kaldor is %1-bit, so it needs a %1-bit par_dll.dll.</translation>
    </message>
</context>
<context>
    <name>cheats</name>
    <message>
        <source>エミュレータのチート入力欄か、チートカートリッジに1行ずつ入力してください。</source>
        <translation>Type them into the emulator&apos;s cheat box or into a cheat cartridge, one line at a time.</translation>
    </message>
    <message>
        <source>RetroArchでは、チートのフォルダの &lt;コア名&gt;/&lt;ゲームのファイル名&gt;.cht に置き、設定の apply_cheats_after_load を有効にするか、クイックメニューのチートから読み込んでください。</source>
        <translation>In RetroArch, put it in the cheats folder as &lt;core name&gt;/&lt;game file name&gt;.cht, and switch on apply_cheats_after_load in the settings or load it from the Quick Menu&apos;s cheats.</translation>
    </message>
    <message>
        <source>DuckStationでは、データフォルダの cheats/&lt;ゲームのシリアル&gt;.cht に置き、ゲームの設定でチートを有効にしてください（一度だけのものはチートの一覧から適用します）。</source>
        <translation>In DuckStation, put it in the data folder as cheats/&lt;game serial&gt;.cht and enable cheats in the game&apos;s settings (one-time ones are applied from the cheat list).</translation>
    </message>
    <message>
        <source>PCSX-R / PCSX ReARMed では、メニューのチートからこのファイルを読み込んでください。</source>
        <translation>In PCSX-R / PCSX ReARMed, load this file from the menu&apos;s cheats.</translation>
    </message>
    <message>
        <source>ePSXeでは、ePSXeのフォルダの cheats/&lt;ゲームのシリアル&gt;.txt に置いてください。</source>
        <translation>In ePSXe, put it in ePSXe&apos;s folder as cheats/&lt;game serial&gt;.txt.</translation>
    </message>
    <message>
        <source>コードのみ、1行に1つ</source>
        <translation>Codes only, one a line</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>ポートの組とリトライ回数</source>
        <translation>the port pair and retry limit</translation>
    </message>
    <message>
        <source>牧場の資金</source>
        <translation>the ranch funds</translation>
    </message>
    <message>
        <source>年、月、週</source>
        <translation>year, month and week</translation>
    </message>
    <message>
        <source>動いているゲームの馬</source>
        <translation>horses of the running game</translation>
    </message>
    <message>
        <source>馬データファイル</source>
        <comment>help.group.file</comment>
        <translation>horse data files</translation>
    </message>
    <message>
        <source>模擬コンソール</source>
        <translation>the simulated console</translation>
    </message>
    <message>
        <source>書込履歴と、書込みを元に戻すこと</source>
        <translation>the write journal, and undoing a write</translation>
    </message>
    <message>
        <source>使い方</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>オプション</source>
        <comment>help.label.options</comment>
        <translation>Options</translation>
    </message>
    <message>
        <source>オプション</source>
        <comment>help.label.options-word</comment>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>コマンド</source>
        <comment>help.label.subcommands</comment>
        <translation>Subcommands</translation>
    </message>
    <message>
        <source>コマンド</source>
        <comment>help.label.subcommand-word</comment>
        <translation>SUBCOMMAND</translation>
    </message>
    <message>
        <source>引数</source>
        <translation>Positionals</translation>
    </message>
    <message>
        <source>必須</source>
        <translation>REQUIRED</translation>
    </message>
    <message>
        <source>必要</source>
        <translation>Needs</translation>
    </message>
    <message>
        <source>併用不可</source>
        <translation>Excludes</translation>
    </message>
    <message>
        <source>この使い方を表示して終わります</source>
        <translation>print this help and exit</translation>
    </message>
    <message>
        <source>kaldor.ini（プログラムの横、インストールしたものでは %APPDATA%\kaldor）の代わりに使う設定ファイル</source>
        <translation>settings file instead of kaldor.ini (beside the program; in %APPDATA%\kaldor when installed)</translation>
    </message>
    <message>
        <source>kaldor.ini（~/.config/kaldor、ビルドツリーではプログラムの横）の代わりに使う設定ファイル</source>
        <translation>settings file instead of kaldor.ini (in ~/.config/kaldor; beside the program in a build tree)</translation>
    </message>
    <message>
        <source>やりとりしたバイトやパケットを1行ずつFILEに追記（- は標準エラー）</source>
        <translation>append one line per exchanged byte or packet to FILE (- for stderr)</translation>
    </message>
    <message>
        <source>機械で読める出力</source>
        <translation>machine-readable output</translation>
    </message>
    <message>
        <source>馬のベースアドレス（16進数）</source>
        <translation>horse base address (hexadecimal)</translation>
    </message>
    <message>
        <source>down: ベース - n*0x960、up: ベース + n*0x78</source>
        <translation>down: base - n*0x960, up: base + n*0x78</translation>
    </message>
    <message>
        <source>書込みを送る代わりにチートコードにします</source>
        <translation>render the writes as cheat codes instead of sending them</translation>
    </message>
    <message>
        <source>once（既定）: 一度だけ書き込む、hold: 毎フレーム保つ</source>
        <translation>once (default): each write happens once; hold: held every frame</translation>
    </message>
    <message>
        <source>チートコードを標準出力の代わりにFILEへ（全部書くか何も書かないか）</source>
        <translation>write the cheat codes to FILE (whole or not at all) instead of stdout</translation>
    </message>
    <message>
        <source>kaldor-cli: 動いているゲームの牧場と馬を読み書きします</source>
        <translation>kaldor-cli: read and edit a running game&apos;s ranch and horses</translation>
    </message>
    <message>
        <source>版を表示して終わります</source>
        <translation>print the version and exit</translation>
    </message>
    <message>
        <source>--cheat は書き込むコマンド（funds set, funds max, calendar set, horse set, horse import, journal undo）にだけ使えます。</source>
        <translation>--cheat can only be used with a command that writes (funds set, funds max, calendar set, horse set, horse import, journal undo).</translation>
    </message>
    <message>
        <source>馬データファイル</source>
        <comment>cli.arg.horse-file</comment>
        <translation>Horse data file</translation>
    </message>
    <message>
        <source>前の版のエディタのファイル形式</source>
        <translation>the earlier editor&apos;s file format</translation>
    </message>
    <message>
        <source>RAMイメージを作ります: 全部0か、デモのゲーム</source>
        <translation>create a RAM image: all zero, or the demo game</translation>
    </message>
    <message>
        <source>RAMイメージ</source>
        <translation>RAM image</translation>
    </message>
    <message>
        <source>作るRAMイメージのファイル（2 MiB）</source>
        <translation>the RAM image file to create (2 MiB)</translation>
    </message>
    <message>
        <source>内蔵のデモのゲームの状態</source>
        <translation>the built-in demo game state</translation>
    </message>
    <message>
        <source>FILEがあれば置き換えます</source>
        <translation>replace FILE if it exists</translation>
    </message>
    <message>
        <source>馬の番号</source>
        <comment>cli.arg.horse-number</comment>
        <translation>Horse number</translation>
    </message>
    <message>
        <source>馬の番号</source>
        <comment>help.horse.number</comment>
        <translation>horse number</translation>
    </message>
    <message>
        <source>馬Nを読んで表示します</source>
        <translation>read horse N and show it</translation>
    </message>
    <message>
        <source>馬Nを読み、ページと同じように編集して書き戻します</source>
        <translation>read horse N, edit it as on the page, write it back</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>KEY=VALUE、max、normal のどれか</source>
        <translation>KEY=VALUE, max or normal</translation>
    </message>
    <message>
        <source>馬Nを読んで馬データファイルに保存します</source>
        <translation>read horse N and save it as a horse data file</translation>
    </message>
    <message>
        <source>保存先の馬データファイル</source>
        <translation>the horse data file to save to</translation>
    </message>
    <message>
        <source>馬N .. N+C-1 を読んで1行ずつ一覧にします</source>
        <translation>read horses N .. N+C-1 and list them, a line each</translation>
    </message>
    <message>
        <source>最初の馬の番号（既定 0）</source>
        <translation>the first horse&apos;s number (default 0)</translation>
    </message>
    <message>
        <source>馬の頭数（既定 32）</source>
        <translation>how many horses (default 32)</translation>
    </message>
    <message>
        <source>編集は KEY=VALUE、max、normal のどれかで書いてください（「%1」）。</source>
        <translation>Write an edit as KEY=VALUE, max or normal (&quot;%1&quot;).</translation>
    </message>
    <message>
        <source>馬の項目に「%1」はありません。</source>
        <translation>A horse has no field &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」は %2 に入れられる値ではありません。</source>
        <translation>&quot;%1&quot; is not a value that %2 can take.</translation>
    </message>
    <message>
        <source>EDITのキー（KEY=VALUE。リストは位置か項目で指定）:</source>
        <translation>EDIT keys (KEY=VALUE; a list takes its position or its entry):</translation>
    </message>
    <message>
        <source>「全てMAX」を押す: ページの決まった値</source>
        <translation>press &quot;All MAX&quot;: the page&apos;s preset values</translation>
    </message>
    <message>
        <source>「馬を普通に戻す」にチェック: 馬の特別な状態が終わります</source>
        <translation>tick &quot;Back to normal&quot;: the horse&apos;s special state ends</translation>
    </message>
    <message>
        <source>書込履歴の新しいほうの記録（新しいものが最後）</source>
        <translation>the newest entries of the write journal, newest last</translation>
    </message>
    <message>
        <source>記録の数（既定 20）</source>
        <translation>how many entries (default 20)</translation>
    </message>
    <message>
        <source>記録IDを元に戻します（既定: まだ戻していない最新のもの）</source>
        <translation>undo entry ID (default: the newest not yet undone)</translation>
    </message>
    <message>
        <source>書込履歴の記録</source>
        <translation>Journal entry</translation>
    </message>
    <message>
        <source>記録のID</source>
        <translation>the entry&apos;s id</translation>
    </message>
    <message>
        <source>「%1」は数として読めません。%2 から %3 までの整数を指定してください。</source>
        <translation>&quot;%1&quot; cannot be read as a number. Give a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>「%1」は数として読めません。%2 以上の整数を指定してください。</source>
        <translation>&quot;%1&quot; cannot be read as a number. Give a whole number of %2 or more.</translation>
    </message>
    <message>
        <source>%1 は範囲の外です。%2 から %3 までの整数を指定してください。</source>
        <translation>%1 is out of range. Give a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>%1 は範囲の外です。%2 以上の整数を指定してください。</source>
        <translation>%1 is out of range. Give a whole number of %2 or more.</translation>
    </message>
    <message>
        <source>整数</source>
        <translation>INT</translation>
    </message>
    <message>
        <source>資金を読みます</source>
        <translation>read the funds</translation>
    </message>
    <message>
        <source>資金を、資金の欄と同じ読み方で書き込みます</source>
        <translation>write the funds, read as the funds box is</translation>
    </message>
    <message>
        <source>資金</source>
        <translation>Funds</translation>
    </message>
    <message>
        <source>整数: 5000000、5,000,000、-1</source>
        <translation>a whole number: 5000000, 5,000,000, -1</translation>
    </message>
    <message>
        <source>999999999を書き込みます</source>
        <translation>write 999999999</translation>
    </message>
    <message>
        <source>年月週を読みます</source>
        <translation>read the calendar</translation>
    </message>
    <message>
        <source>月と週を書き込みます（年は書き込みません）</source>
        <translation>write month and week (the year is never written)</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>書き込む月</source>
        <translation>the month to write</translation>
    </message>
    <message>
        <source>週</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>書き込む週（月の何週目か）</source>
        <translation>the week of the month to write</translation>
    </message>
    <message>
        <source>トレースファイル「%1」を開けません。</source>
        <translation>The trace file &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>「%1」はすでにあります。置き換えるには --force を付けてください。何も書き込んでいません。</source>
        <translation>&quot;%1&quot; already exists. Add --force to replace it. Nothing was written.</translation>
    </message>
    <message>
        <source>設定ファイルとオプションで決まった設定</source>
        <translation>what the settings file and the options put in force</translation>
    </message>
    <message>
        <source>プログラムの横の「%1」は使われていません。設定は「%2」に保存されます。要らなければ消してください。</source>
        <translation>&quot;%1&quot; beside the program is not used: the settings are kept in &quot;%2&quot;. Delete it if you no longer need it.</translation>
    </message>
    <message>
        <source>設定ボタンと同じく、設定して保存します</source>
        <translation>apply and save, as the settings button does</translation>
    </message>
    <message>
        <source>ポートの選択 -1..4</source>
        <translation>port choice -1..4</translation>
    </message>
    <message>
        <source>リトライ回数 0..32767</source>
        <translation>retry count 0..32767</translation>
    </message>
    <message>
        <source>%1を指定してください。</source>
        <translation>%1 is required.</translation>
    </message>
    <message>
        <source>%1 を指定してください。</source>
        <translation>%1 is required.</translation>
    </message>
    <message>
        <source>コマンドを指定してください。</source>
        <translation>A command is required.</translation>
    </message>
    <message>
        <source>%1 に付ける値の数が合いません。</source>
        <translation>%1 has the wrong number of values.</translation>
    </message>
    <message>
        <source>%1 は %2 と一緒に使ってください。</source>
        <translation>%1 must be used with %2.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>使い方は --help で表示されます。</source>
        <translation>See --help for usage.</translation>
    </message>
    <message>
        <source>「%1」は使えません。%2 のどれかを指定してください。</source>
        <translation>&quot;%1&quot; cannot be used. Give one of %2.</translation>
    </message>
    <message>
        <source>エミュレータを起動してプロセスIDを表示（Yama（kernel.yama.ptrace_scope = 1）のもとでも --link process で読めるよう、kaldorから切り離して動かし、このユーザーのプロセスに読むことを許す）</source>
        <translation>start an emulator and print its process id (it runs apart from kaldor and lets this user&apos;s processes read it, so that --link process can read it under Yama&apos;s kernel.yama.ptrace_scope = 1)</translation>
    </message>
    <message>
        <source>エミュレータのコマンド</source>
        <translation>the emulator&apos;s command</translation>
    </message>
    <message>
        <source>-- のあとに、エミュレータのプログラムとその引数</source>
        <translation>After --, the emulator&apos;s program and its arguments</translation>
    </message>
    <message>
        <source>FILEの代わりに、馬コードか、それを含む文（チャットのメッセージ全体でもかまいません）</source>
        <translation>instead of FILE: a horse code, or a text holding one (a whole chat message will do)</translation>
    </message>
    <message>
        <source>FILEか馬コードを新しい馬に読み込んで表示します</source>
        <translation>load FILE or a horse code into a fresh horse and show it</translation>
    </message>
    <message>
        <source>馬Nを読み、FILEか馬コードを読み込んで書き戻します</source>
        <translation>read horse N, load FILE or a horse code into it, write it back</translation>
    </message>
    <message>
        <source>馬Nを読んで馬コードを表示します</source>
        <translation>read horse N and print its horse code</translation>
    </message>
    <message>
        <source>%1か %2 を指定してください。</source>
        <translation>%1 or %2 is required.</translation>
    </message>
    <message>
        <source>読み込む馬データファイル（101バイト、--old では93バイト）か馬カード（QRコードのあるPNGかJPEG）</source>
        <translation>the horse data file to load (101 bytes; 93 with --old) or a horse card (a PNG or JPEG with a QR code)</translation>
    </message>
    <message>
        <source>馬コードをQRコードとして端末に描きます（白い部分を文字で描くので、暗い背景の端末向けです）。--json では、QRコードのモジュールを行ごとに 1（黒）と 0（白）で出力します</source>
        <translation>draws the horse code as a QR code in the terminal (the light parts as characters, for a terminal with a dark background); with --json, the QR code&apos;s modules row by row as 1 (dark) and 0 (light)</translation>
    </message>
    <message>
        <source>メッセージの言語: auto（システムのもの）、%1</source>
        <translation>language of messages: auto (the system&apos;s), %1</translation>
    </message>
</context>
<context>
    <name>console</name>
    <message>
        <source>コンソールにつながっていないため、操作できません。
%1</source>
        <translation>There is no link to the console, so this cannot be done.
%1</translation>
    </message>
    <message>
        <source>書込みの確認で違いが見つかりました。
%1 から %2 バイトのうち %3 バイトが送った値と違います（最初は %4: 送信 %5、読出し %6）。</source>
        <translation>Checking the write found a difference.
Of the %2 bytes from %1, %3 differ from what was sent (the first at %4: sent %5, read %6).</translation>
    </message>
</context>
<context>
    <name>editor</name>
    <message>
        <source>いつも再開</source>
        <translation>Always resume</translation>
    </message>
    <message>
        <source>再開しない</source>
        <translation>Never resume</translation>
    </message>
    <message>
        <source>自動で再開</source>
        <translation>Resume as it was</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>接続先を「%1」にしました。</source>
        <translation>The link is now &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>書込履歴を残すようにしました。</source>
        <translation>Writes are now kept in the write journal.</translation>
    </message>
    <message>
        <source>書込履歴を残さないようにしました。</source>
        <translation>Writes are no longer kept in the write journal.</translation>
    </message>
    <message>
        <source>書き込みを読み戻して確かめるようにしました。</source>
        <translation>Writes are now read back and checked.</translation>
    </message>
    <message>
        <source>書き込みを読み戻さないようにしました。</source>
        <translation>Writes are no longer read back.</translation>
    </message>
    <message>
        <source>ゲームの再開を「%1」にしました。</source>
        <translation>Resuming the game is now &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>言語を「%1」にしました。</source>
        <translation>The language is now &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>資金 %1</source>
        <translation>Funds %1</translation>
    </message>
    <message>
        <source>年月週 %1月%2週</source>
        <translation>Calendar: month %1, week %2</translation>
    </message>
    <message>
        <source>このベースアドレスと間隔では、どの番号の馬もPSのメインRAM(2MB)の外になります。ベースアドレスを確かめてください。何も送信していません。</source>
        <translation>With this base address and stride, every horse lies outside the PlayStation&apos;s main RAM (2 MB). Check the base address. Nothing was sent.</translation>
    </message>
    <message>
        <source>馬 %1 の記録は、このベースアドレスと間隔ではPSのメインRAM(2MB)の外になります。馬の番号は %2 から %3 までです。何も送信していません。</source>
        <translation>With this base address and stride, the record of horse %1 lies outside the PlayStation&apos;s main RAM (2 MB). Horse numbers go from %2 to %3. Nothing was sent.</translation>
    </message>
    <message>
        <source>馬%1</source>
        <translation>horse %1</translation>
    </message>
    <message>
        <source>馬%1 %2</source>
        <translation>horse %1 %2</translation>
    </message>
    <message>
        <source>この画面の馬</source>
        <translation>the horse on this page</translation>
    </message>
    <message>
        <source>「%1」の %2</source>
        <translation>%2 of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 のデータで %2 を上書きします。よろしいですか？</source>
        <translation>This writes the data of %1 over %2. Go ahead?</translation>
    </message>
    <message>
        <source>馬%1 ← %2</source>
        <translation>Horse %1 ← %2</translation>
    </message>
    <message>
        <source>馬%1%2</source>
        <translation>Horse %1%2</translation>
    </message>
    <message>
        <source>元に戻す 書込履歴%1 %2</source>
        <translation>Undo journal entry %1 %2</translation>
    </message>
    <message>
        <source>PSのメモリはすでにこの内容のため、チートコードにする変更がありません。何も出力していません。</source>
        <translation>The PlayStation&apos;s memory already holds these values, so there is no change to make into cheat codes. Nothing was written out.</translation>
    </message>
    <message>
        <source>ファイル %1 を作れません。フォルダがあり、書き込めるか確かめてください。
%1: %2</source>
        <translation>The file %1 cannot be created. Check that its folder exists and can be written to.
%1: %2</translation>
    </message>
    <message>
        <source>ファイル %1 に書き込めませんでした。元のファイルはそのままです。
%1: %2</source>
        <translation>The file %1 could not be written. The original file is unchanged.
%1: %2</translation>
    </message>
    <message>
        <source>チートコード</source>
        <translation>Cheat codes</translation>
    </message>
    <message>
        <source>チートコードを %1 に保存しました。
%2</source>
        <translation>Cheat codes saved to %1.
%2</translation>
    </message>
    <message>
        <source>馬コードの %1</source>
        <translation>%1 of the horse code</translation>
    </message>
    <message>
        <source>馬コード</source>
        <translation>horse code</translation>
    </message>
    <message>
        <source>馬カードの %1</source>
        <translation>%1 of the horse card</translation>
    </message>
    <message>
        <source>馬カード</source>
        <translation>horse card</translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>File Error!</source>
        <translation>File Error!</translation>
    </message>
    <message>
        <source>ファイルオープンエラー
%1: %2</source>
        <translation>The file could not be opened.
%1: %2</translation>
    </message>
    <message>
        <source>馬データファイルを読み込めませんでした。
%1: %2</source>
        <translation>The horse data file could not be read.
%1: %2</translation>
    </message>
    <message>
        <source>馬データファイルを書き込めませんでした。元のファイルはそのまま残っています。
%1: %2</source>
        <translation>The horse data file could not be written. The original file is left as it was.
%1: %2</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>馬データ書込完了</source>
        <translation>Horse data saved.</translation>
    </message>
    <message>
        <source>馬データファイル（101バイト）ではありません。読込を中止しました。
%1: %2 バイト</source>
        <translation>This is not a horse data file (101 bytes). Loading was stopped.
%1: %2 bytes</translation>
    </message>
    <message>
        <source>馬データ読込完了</source>
        <translation>Horse data loaded.</translation>
    </message>
    <message>
        <source>旧カルドレアの馬データファイル（93バイト）ではありません。読込を中止しました。
%1: %2 バイト</source>
        <translation>This is not a horse data file of the old edition (93 bytes). Loading was stopped.
%1: %2 bytes</translation>
    </message>
    <message>
        <source>馬データ読込、変換完了</source>
        <translation>Horse data loaded and converted.</translation>
    </message>
    <message>
        <source>%1 で始まる馬コードは、このkaldorの知らない版のものです（読めるのは %2 で始まるコードです）。新しいkaldorで読み込んでください。</source>
        <translation>The horse code beginning with %1 is of a version this kaldor does not know (it reads codes beginning with %2). Load it with a newer kaldor.</translation>
    </message>
    <message>
        <source>馬コードの長さが違います。%1 の後が %2 文字ですが、%3 文字のはずです。コードの一部が欠けているか、余計な文字が付いています。</source>
        <translation>The horse code has the wrong length: %2 characters follow %1 where there should be %3. Part of the code is missing, or something was added to it.</translation>
    </message>
    <message>
        <source>馬コードのチェックサムが合いません。コードのどこかが途中で変わっています。コピーし直してください。</source>
        <translation>The horse code&apos;s checksum does not match: some of it changed on the way. Copy the code again.</translation>
    </message>
    <message>
        <source>馬コードが見つかりません。%1 で始まるコードを貼り付けてください。</source>
        <translation>No horse code was found. Paste a code that begins with %1.</translation>
    </message>
    <message>
        <source>馬コード</source>
        <translation>Horse Code</translation>
    </message>
    <message>
        <source>馬カード</source>
        <translation>Horse Card</translation>
    </message>
    <message>
        <source>PNGまたはJPEGの画像ではありません。</source>
        <translation>This is not a PNG or JPEG picture.</translation>
    </message>
    <message>
        <source>画像が大きすぎます（%1×%2、上限8000×8000、50MB）。</source>
        <translation>The picture is too large (%1×%2; at most 8000×8000 and 50 MB).</translation>
    </message>
    <message>
        <source>画像を読めませんでした。</source>
        <translation>The picture could not be read.</translation>
    </message>
    <message>
        <source>画像にQRコードが見つかりません。</source>
        <translation>No QR code was found in the picture.</translation>
    </message>
    <message>
        <source>QRコードに馬コードがありません。</source>
        <translation>The QR code holds no horse code.</translation>
    </message>
    <message>
        <source>画像ファイルが大きすぎます（%1 バイト、上限50MB）。</source>
        <translation>The picture file is too large (%1 bytes; at most 50 MB).</translation>
    </message>
</context>
<context>
    <name>game</name>
    <message>
        <source>%1の欄を %2 から %3 までの整数として読めないため、何もしませんでした。</source>
        <translation>The %1 box cannot be read as a whole number from %2 to %3, so nothing was done.</translation>
    </message>
    <message>
        <source>牡</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>牝</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>騙</source>
        <translation>Gelding</translation>
    </message>
    <message>
        <source>法</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>栗毛</source>
        <translation>Chestnut</translation>
    </message>
    <message>
        <source>鹿毛</source>
        <translation>Bay</translation>
    </message>
    <message>
        <source>黒鹿毛</source>
        <translation>Dark bay</translation>
    </message>
    <message>
        <source>栃栗毛</source>
        <translation>Liver chestnut</translation>
    </message>
    <message>
        <source>青鹿毛</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>芦毛</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>青毛</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白毛</source>
        <translation>White</translation>
    </message>
    <message>
        <source>ﾒﾝｺ栗毛</source>
        <translation>Hooded chestnut</translation>
    </message>
    <message>
        <source>ﾒﾝｺ鹿毛</source>
        <translation>Hooded bay</translation>
    </message>
    <message>
        <source>ﾒﾝｺ黒鹿毛</source>
        <translation>Hooded dark bay</translation>
    </message>
    <message>
        <source>ﾒﾝｺ栃栗毛</source>
        <translation>Hooded liver chestnut</translation>
    </message>
    <message>
        <source>ﾒﾝｺ青鹿毛</source>
        <translation>Hooded brown</translation>
    </message>
    <message>
        <source>ﾒﾝｺ芦毛</source>
        <translation>Hooded grey</translation>
    </message>
    <message>
        <source>ﾒﾝｺ青毛</source>
        <translation>Hooded black</translation>
    </message>
    <message>
        <source>ﾒﾝｺ白毛</source>
        <translation>Hooded white</translation>
    </message>
    <message>
        <source>年齢</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>性別</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>毛色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>基準体重</source>
        <translation>Base weight</translation>
    </message>
    <message>
        <source>現体重</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>スピード</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>スピード最大</source>
        <translation>Speed max</translation>
    </message>
    <message>
        <source>スタミナ</source>
        <translation>Stamina</translation>
    </message>
    <message>
        <source>スタミナ最大</source>
        <translation>Stamina max</translation>
    </message>
    <message>
        <source>勝負根性</source>
        <translation>Guts</translation>
    </message>
    <message>
        <source>勝負根性最大</source>
        <translation>Guts max</translation>
    </message>
    <message>
        <source>気性</source>
        <translation>Temper</translation>
    </message>
    <message>
        <source>気性最大</source>
        <translation>Temper max</translation>
    </message>
    <message>
        <source>調子</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>疲労</source>
        <translation>Fatigue</translation>
    </message>
    <message>
        <source>疲労回復度</source>
        <translation>Fatigue recovery</translation>
    </message>
    <message>
        <source>ダート適正</source>
        <translation>Dirt aptitude</translation>
    </message>
    <message>
        <source>健康</source>
        <translation>Health</translation>
    </message>
    <message>
        <source>騎手優先度</source>
        <translation>Jockey priority</translation>
    </message>
    <message>
        <source>成長型</source>
        <translation>Growth type</translation>
    </message>
    <message>
        <source>（空き）</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source> ほか%1項目</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>普通に戻す</source>
        <translation>back to normal</translation>
    </message>
    <message>
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message>
        <source>馬名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ベースアドレス「%1」を16進数のアドレスとして読めません。
何も送信していません。</source>
        <translation>The base address &quot;%1&quot; cannot be read as a hexadecimal address.
Nothing was sent.</translation>
    </message>
    <message>
        <source>アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、読み書きしませんでした。</source>
        <translation>The %2 bytes from address %1 lie outside the PlayStation&apos;s main RAM (2 MB), so they were not read or written.</translation>
    </message>
    <message>
        <source>資金の欄を -2147483648 から 2147483647 までの整数として読めないため、何も送信しませんでした。</source>
        <translation>The funds box cannot be read as a whole number from -2147483648 to 2147483647, so nothing was sent.</translation>
    </message>
    <message>
        <source>基準体重</source>
        <comment>beside its box on the horse page, where room is short</comment>
        <translation>Base wt.</translation>
    </message>
    <message>
        <source>疲労回復度</source>
        <comment>beside its box on the horse page, where room is short</comment>
        <translation>Recovery</translation>
    </message>
    <message>
        <source>ダート適正</source>
        <comment>beside its box on the horse page, where room is short</comment>
        <translation>Dirt apt.</translation>
    </message>
    <message>
        <source>騎手優先度</source>
        <comment>beside its box on the horse page, where room is short</comment>
        <translation>Jockey pri</translation>
    </message>
    <message>
        <source>成長型</source>
        <comment>beside its box on the horse page, where room is short</comment>
        <translation>Growth</translation>
    </message>
</context>
<context>
    <name>gdb</name>
    <message>
        <source>接続を拒否されました</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>ホスト名が見つかりません</source>
        <translation>host name not found</translation>
    </message>
    <message>
        <source>ホストに到達できません</source>
        <translation>host unreachable</translation>
    </message>
    <message>
        <source>システムのエラー %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>エミュレータのGDBサーバー %1</source>
        <translation>the emulator&apos;s GDB server %1</translation>
    </message>
    <message>
        <source>
操作を中止しました。</source>
        <translation>
The operation was stopped.</translation>
    </message>
    <message>
        <source>%1 に接続できません（%2）。%3</source>
        <translation>Cannot connect to %1 (%2).%3</translation>
    </message>
    <message>
        <source>
エミュレータでGDBサーバーが有効になっているか、ホストとポート番号が合っているか確認してください。</source>
        <translation>
Check that the GDB server is enabled in the emulator and that the host and port number are right.</translation>
    </message>
    <message>
        <source>%1秒以内に応答がありません</source>
        <translation>no reply within %1 s</translation>
    </message>
    <message>
        <source>%1 から%2秒以内に応答がありません。%3</source>
        <translation>No reply from %1 within %2 s.%3</translation>
    </message>
    <message>
        <source>%1 との接続が切れました。%2</source>
        <translation>The connection to %1 was lost.%2</translation>
    </message>
    <message>
        <source>%1 の応答を待つのをやめました。%2</source>
        <translation>Stopped waiting for a reply from %1.%2</translation>
    </message>
    <message>
        <source>%1 がメモリの読み込み（アドレス %2、%3バイト）を拒否しました（%4）。%5</source>
        <translation>Reading memory (address %2, %3 bytes) was refused by %1 (%4).%5</translation>
    </message>
    <message>
        <source>%1 がメモリへの書き込み（アドレス %2、%3バイト）を拒否しました（%4）。%5</source>
        <translation>Writing memory (address %2, %3 bytes) was refused by %1 (%4).%5</translation>
    </message>
    <message>
        <source>%1 はメモリの読み込み（m）に対応していません。%2</source>
        <translation>Reading memory (m) is not supported by %1.%2</translation>
    </message>
    <message>
        <source>%1 はメモリへの書き込み（M）に対応していません。%2</source>
        <translation>Writing memory (M) is not supported by %1.%2</translation>
    </message>
    <message>
        <source>%1 が送った要求を受け付けませんでした。%2</source>
        <translation>A request was not accepted by %1.%2</translation>
    </message>
    <message>
        <source>%1 からの応答が何度も壊れて届きました。%2</source>
        <translation>Replies from %1 kept arriving damaged.%2</translation>
    </message>
    <message>
        <source>%1 から理解できない応答がありました（%2）。%3</source>
        <translation>A reply from %1 could not be understood (%2).%3</translation>
    </message>
</context>
<context>
    <name>journal</name>
    <message>
        <source>（別の接続）</source>
        <translation> (another link)</translation>
    </message>
    <message>
        <source>書込履歴に %1 番はありません。</source>
        <translation>The write journal has no entry %1.</translation>
    </message>
    <message>
        <source>元に戻せる書込みが書込履歴にありません。</source>
        <translation>The write journal has no write left to undo.</translation>
    </message>
    <message>
        <source>書込履歴 %1 番（%2）</source>
        <translation>write journal entry %1 (%2)</translation>
    </message>
    <message>
        <source>%1は、アドレス %2 の記録が壊れているか、PSのメインRAM(2MB)の外を指しているため、元に戻せません。</source>
        <translation>Undoing %1 is not possible: its record at address %2 is damaged or points outside the PlayStation&apos;s main RAM (2 MB).</translation>
    </message>
    <message>
        <source>%1は別の接続（%2）での書込みなので、この接続では元に戻せません。</source>
        <translation>%1 was written over another link (%2), so it cannot be undone over this one.</translation>
    </message>
    <message>
        <source>元に戻す: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>書込履歴</source>
        <translation>Write journal</translation>
    </message>
    <message>
        <source>%1を元に戻しました。</source>
        <translation>Undid %1.</translation>
    </message>
    <message>
        <source>%1の書込みは、すでに元に戻っています。何も変えていません。</source>
        <translation>What %1 wrote has already been undone. Nothing was changed.</translation>
    </message>
    <message>
        <source>アドレス %1 の内容が%2のあとで書き換えられているため、元に戻しませんでした。何も変えていません。</source>
        <translation>The memory at address %1 was rewritten after %2, so the write was not undone. Nothing was changed.</translation>
    </message>
    <message>
        <source>資金</source>
        <translation>Funds</translation>
    </message>
    <message>
        <source>年月週</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>馬 %1 %2</source>
        <translation>Horse %1 %2</translation>
    </message>
    <message>
        <source>馬 %1</source>
        <translation>Horse %1</translation>
    </message>
    <message>
        <source>馬データファイル %2 → 馬 %1</source>
        <translation>Horse data file %2 → horse %1</translation>
    </message>
    <message>
        <source>%1月%2週</source>
        <translation>month %1 week %2</translation>
    </message>
    <message>
        <source>書込履歴「%1」の %2 行目は読めないため、飛ばしました。</source>
        <translation>These lines of the write journal &quot;%1&quot; cannot be read and were skipped: %2.</translation>
    </message>
    <message>
        <source>書込履歴「%1」に書き込めないため、PSへは何も書き込みませんでした。
%1: %2</source>
        <translation>The write journal &quot;%1&quot; cannot be written, so nothing was written to the PlayStation.
%1: %2</translation>
    </message>
    <message>
        <source>馬コード → 馬 %1</source>
        <translation>Horse code → horse %1</translation>
    </message>
    <message>
        <source>馬カード %2 → 馬 %1</source>
        <translation>Horse card %2 → horse %1</translation>
    </message>
    <message>
        <source>馬カード → 馬 %1</source>
        <translation>Horse card → horse %1</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>kaldor</name>
    <message>
        <source>不明な例外</source>
        <translation>Unknown exception</translation>
    </message>
    <message>
        <source>チートコードとして保存</source>
        <translation>Save as cheat codes</translation>
    </message>
    <message>
        <source>書き方:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>一度だけ書き込む（ゲームは後で値を変えられる）</source>
        <translation>Write once (the game may change the value later)</translation>
    </message>
    <message>
        <source>値を保ち続ける（毎フレーム書き込む）</source>
        <translation>Hold the value (write it every frame)</translation>
    </message>
    <message>
        <source>書込みました %1</source>
        <translation>Written %1</translation>
    </message>
    <message>
        <source>「%1」はすでにあります。
置き換えますか？</source>
        <translation>&quot;%1&quot; already exists.
Replace it?</translation>
    </message>
    <message>
        <source>空き（データが全部0）</source>
        <translation>Empty (all data 0)</translation>
    </message>
    <message>
        <source>この接続では記録していません（設定で入れられます）</source>
        <translation>Not journaled on this link (turn it on in Settings)</translation>
    </message>
    <message>
        <source>（書込み失敗）</source>
        <translation> (write failed)</translation>
    </message>
    <message>
        <source>牧場関係</source>
        <translation>Ranch</translation>
    </message>
    <message>
        <source>競走馬関係</source>
        <translation>Racehorse</translation>
    </message>
    <message>
        <source>馬一覧</source>
        <translation>Horses</translation>
    </message>
    <message>
        <source>書込履歴</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>設定＆ver情報</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>エミュレータの応答を待つのをやめます（Esc）</source>
        <translation>Stops waiting for the emulator&apos;s reply (Esc)</translation>
    </message>
    <message>
        <source>資金</source>
        <translation>Funds</translation>
    </message>
    <message>
        <source>PSから読込</source>
        <translation>Read from PS</translation>
    </message>
    <message>
        <source>PSへ書込</source>
        <translation>Write to PS</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAX</translation>
    </message>
    <message>
        <source>年月週</source>
        <translation>Year, month, week</translation>
    </message>
    <message>
        <source>年</source>
        <translation>yr</translation>
    </message>
    <message>
        <source>月</source>
        <translation>mo</translation>
    </message>
    <message>
        <source>週</source>
        <translation>wk</translation>
    </message>
    <message>
        <source>チートコード</source>
        <translation>Cheat codes</translation>
    </message>
    <message>
        <source>資金をチートで保存...</source>
        <translation>Save funds as cheat...</translation>
    </message>
    <message>
        <source>年月週をチートで保存...</source>
        <translation>Save date as cheat...</translation>
    </message>
    <message>
        <source>馬番号配置関係</source>
        <translation>Horse &amp;&amp; address</translation>
    </message>
    <message>
        <source>馬番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>ｱﾄﾞﾚｽの差</source>
        <translation>Stride</translation>
    </message>
    <message>
        <source>馬名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>／</source>
        <translation>/</translation>
    </message>
    <message>
        <source>馬を普通に戻す</source>
        <translation>Back to normal</translation>
    </message>
    <message>
        <source>全てMAX</source>
        <translation>All MAX</translation>
    </message>
    <message>
        <source>チートで保存...</source>
        <translation>Save as cheat...</translation>
    </message>
    <message>
        <source>PSへ書き込む代わりに、変わるところをチートコードとしてファイルに保存します。</source>
        <translation>Instead of writing to the PS, saves what changes to a file as cheat codes.</translation>
    </message>
    <message>
        <source>馬データファイル読込</source>
        <translation>Load horse file</translation>
    </message>
    <message>
        <source>馬データファイル書込</source>
        <translation>Save horse file</translation>
    </message>
    <message>
        <source>旧カルドレアのデータを読込む</source>
        <translation>Old editor&apos;s file</translation>
    </message>
    <message>
        <source>旧PSカルドレアのエディタで保存した馬データを読込みたいときはここをチェックしてください。</source>
        <translation>Tick this to load a horse saved by the editor of the earlier edition.</translation>
    </message>
    <message>
        <source>開始番号</source>
        <translation>From</translation>
    </message>
    <message>
        <source>頭数</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>競走馬関係のページのベースアドレスとアドレスの差で読みます。</source>
        <translation>Reads at the base address and stride of the Racehorse page.</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>ダブルクリックかEnterで、その馬を競走馬関係のページに読み込みます。</source>
        <translation>Double-click or press Enter to read that horse on the Racehorse page.</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>選んだ書込みの前の内容をPSへ書き戻します。その後に書き換えられていたら何もしません。</source>
        <translation>Writes back to the PS what the chosen write replaced. Does nothing if it has been changed since.</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>接続先</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>What</translation>
    </message>
    <message>
        <source>取消し</source>
        <translation>Undoes</translation>
    </message>
    <message>
        <source>ポート設定</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>ポート番号</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>お使いのコムズリンクの設定に合わせてください。ゲームリンクのPC98は$310固定です。</source>
        <translation>Set this to match your link cable&apos;s setting. The PC-98 game link is always $310.</translation>
    </message>
    <message>
        <source>リトライ回数</source>
        <translation>Retries</translation>
    </message>
    <message>
        <source>設定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>画面の言語です。「自動」はシステムの言語に従います。「設定(&amp;O)」で保存されます。</source>
        <translation>The window&apos;s language. &quot;Auto&quot; follows the system&apos;s. Saved with &quot;OK&quot;.</translation>
    </message>
    <message>
        <source>PSとの通信の方法です。カートリッジはポート設定のポートで、エミュレータはそのGDBサーバーかRetroArchのネットワークコマンドで、デモはPSがなくても試せる内蔵の模擬コンソールで動きます。</source>
        <translation>How kaldor talks to the PS: the cartridge through the ports above, an emulator through its GDB server or RetroArch&apos;s network commands, the demo through a built-in simulated console that needs no PS.</translation>
    </message>
    <message>
        <source>エミュレータのGDBサーバー、またはRetroArchのネットワークコマンドのアドレスとポート番号（ホスト:ポート）です。</source>
        <translation>The address and port (host:port) of the emulator&apos;s GDB server or of RetroArch&apos;s network commands.</translation>
    </message>
    <message>
        <source>読み戻し確認</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>チェックすると、PSへ書き込むたびにその範囲を読み戻し、書いた値と違えば知らせます。</source>
        <translation>When ticked, every write to the PS is read back and any difference is reported.</translation>
    </message>
    <message>
        <source>ゲーム</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>自動で再開</source>
        <translation>Auto resume</translation>
    </message>
    <message>
        <source>いつも再開</source>
        <translation>Always resume</translation>
    </message>
    <message>
        <source>再開しない</source>
        <translation>Never resume</translation>
    </message>
    <message>
        <source>チェックすると、PSへ書き込むたびに書き換える前の内容を書込履歴に残し、あとで元に戻せます。</source>
        <translation>When ticked, every write to the PS first keeps what it replaces in the journal, so that it can be undone.</translation>
    </message>
    <message>
        <source>GDBのエミュレータが接続中にゲームを止めるとき、編集のあとでゲームを続けさせるかどうかです。「自動で再開」は、接続のためにゲームを止めたとエミュレータが知らせたときだけ再開します。</source>
        <translation>Whether the game runs on after an edit when a GDB emulator stops it while connected. &quot;Auto resume&quot; resumes only when the emulator says it stopped the game for the connection.</translation>
    </message>
    <message>
        <source>年</source>
        <comment>a box&apos;s name</comment>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <comment>a box&apos;s name</comment>
        <translation>Month</translation>
    </message>
    <message>
        <source>週</source>
        <comment>a box&apos;s name</comment>
        <translation>Week</translation>
    </message>
    <message>
        <source>PSへ書き込む代わりに、エミュレータやチートカートリッジ用のチートコードとして
ファイルに保存します。PSからは今の値を読むだけです。</source>
        <translation>Instead of writing to the PS, saves the change to a file as cheat codes for an emulator or a cheat cartridge. Only the current value is read from the PS.</translation>
    </message>
    <message>
        <source>別の接続での書込みです。この接続では元に戻せません。</source>
        <translation>Written over another link: it cannot be undone over this one.</translation>
    </message>
    <message>
        <source>クリックすると説明書を開きます</source>
        <translation>Click to open the manual</translation>
    </message>
    <message>
        <source>年はゲームが進めます。kaldor は読むだけで、書き込みません。</source>
        <translation>The game keeps the year: kaldor reads it and never writes it.</translation>
    </message>
    <message>
        <source>説明書（F1）</source>
        <translation>Manual (F1)</translation>
    </message>
    <message>
        <source>kaldor の説明書を開きます</source>
        <translation>Opens kaldor&apos;s manual</translation>
    </message>
    <message>
        <source>MIT ライセンス</source>
        <translation>MIT licence</translation>
    </message>
    <message>
        <source>kaldor のライセンスを開きます</source>
        <translation>Opens kaldor&apos;s licence</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>kaldor の説明書を開きます（F1）</source>
        <translation>Opens kaldor&apos;s manual (F1)</translation>
    </message>
    <message>
        <source>このエミュレータで接続を受けられるようにする方法です</source>
        <translation>How to let this emulator take the connection</translation>
    </message>
    <message>
        <source>エミュレータ側の設定</source>
        <translation>The emulator&apos;s side</translation>
    </message>
    <message>
        <source>kaldor の説明書</source>
        <translation>kaldor&apos;s manual</translation>
    </message>
    <message>
        <source>kaldor のライセンス</source>
        <translation>kaldor&apos;s licence</translation>
    </message>
    <message>
        <source>馬～～(謎)</source>
        <translation>Horse~~ (?)</translation>
    </message>
    <message>
        <source>接続先（「設定(O)」で切り替わります）</source>
        <translation>Link (applied by OK)</translation>
    </message>
    <message>
        <source>動いているゲームのリアルタイムエディタ: 牧場の資金、年月週、馬。</source>
        <translation>Live editor for a running game: ranch funds, calendar and horses.</translation>
    </message>
    <message>
        <source>この使い方を表示して終わります</source>
        <translation>print this help and exit</translation>
    </message>
    <message>
        <source>版を表示して終わります</source>
        <translation>print the version and exit</translation>
    </message>
    <message>
        <source>kaldor.ini の代わりに使う設定ファイル（既定はプログラムの隣、インストールしたものでは %APPDATA%\kaldor のもの）</source>
        <translation>settings file instead of kaldor.ini (default: beside the program; in %APPDATA%\kaldor when installed)</translation>
    </message>
    <message>
        <source>kaldor.ini の代わりに使う設定ファイル（既定は ~/.config/kaldor、ビルドツリーではプログラムの隣のもの）</source>
        <translation>settings file instead of kaldor.ini (default: in ~/.config/kaldor; beside the program in a build tree)</translation>
    </message>
    <message>
        <source>使い方: %1 [オプション]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>オプション:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>起動するエミュレータのコマンド（例 pcsxr）:</source>
        <translation>The emulator&apos;s command to start (for example pcsxr):</translation>
    </message>
    <message>
        <source>「%1」を起動しました（プロセスID %2）。
ゲームを始めてから、「設定(O)」を押してください。</source>
        <translation>Started “%1” (process id %2).
Start the game, then press OK.</translation>
    </message>
    <message>
        <source>ゲームを動かしているエミュレータのプログラムです。「自動」なら、動いているエミュレータすべてから探します。名前を入れることもできます。</source>
        <translation>The emulator program that runs the game. “Automatic” looks through every running emulator. A name can be typed as well.</translation>
    </message>
    <message>
        <source>起動…</source>
        <translation>Start…</translation>
    </message>
    <message>
        <source>エミュレータをkaldorから起動します。Linuxで kernel.yama.ptrace_scope が 1 でも、こうして起動したエミュレータは読めます。</source>
        <translation>Starts an emulator from kaldor. An emulator started so can be read even where Linux has kernel.yama.ptrace_scope at 1.</translation>
    </message>
    <message>
        <source>共有…</source>
        <translation>Share…</translation>
    </message>
    <message>
        <source>この馬を馬コードや馬カード（QRコードの画像）にして送ります。送られた馬もここから読込めます（Ctrl+V）。</source>
        <translation>Shares this horse as a horse code or a horse card (a picture with a QR code). A horse sent to you loads here too (Ctrl+V).</translation>
    </message>
    <message>
        <source>馬を共有</source>
        <translation>Share horse</translation>
    </message>
    <message>
        <source>馬カード</source>
        <translation>Horse card</translation>
    </message>
    <message>
        <source>馬コード(&amp;C)：</source>
        <translation>Horse &amp;code:</translation>
    </message>
    <message>
        <source>馬コード</source>
        <translation>Horse code</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>馬コードをクリップボードにコピーします。チャットやメールに貼り付けて送れます。</source>
        <translation>Copies the horse code to the clipboard, to paste into a chat or a mail.</translation>
    </message>
    <message>
        <source>カードを保存…</source>
        <translation>Save card…</translation>
    </message>
    <message>
        <source>馬カードを PNG の画像として保存します。QRコードに馬コードが入っています。</source>
        <translation>Saves the horse card as a PNG picture. Its QR code holds the horse code.</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>クリップボードの馬コード（メッセージ全体でも）か馬カードの画像から馬を読込みます。</source>
        <translation>Loads a horse from a horse code on the clipboard (a whole message will do) or from a horse card picture.</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>読込んだ馬はページに表示されるだけです。PSへは「PSへ書込」で書き込みます。</source>
        <translation>A loaded horse is only shown on the page. &quot;Write to PS&quot; writes it to the PS.</translation>
    </message>
    <message>
        <source>馬カードを %1 に保存しました。</source>
        <translation>Saved the horse card to %1.</translation>
    </message>
    <message>
        <source>kaldor の競走馬関係のページで「共有…」→「貼り付け」と押すと、この馬を読込めます。</source>
        <translation>To load this horse in kaldor: Share… then Paste on its Racehorse page.</translation>
    </message>
    <message>
        <source>馬データ・馬カード</source>
        <translation>Horse files and cards</translation>
    </message>
    <message>
        <source>馬データ</source>
        <comment>a file type</comment>
        <translation>Horse files</translation>
    </message>
    <message>
        <source>馬カード</source>
        <comment>a file type</comment>
        <translation>Horse cards</translation>
    </message>
    <message>
        <source>すべてのファイル</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>$378(X-T in caetla)</source>
        <translation>$378(X-T in caetla)</translation>
    </message>
    <message>
        <source>画面の言語: auto（システムの言語）、%1（既定は設定のページで選んだもの）</source>
        <translation>language of the window: auto (the system&apos;s), %1 (default: the one chosen on the settings page)</translation>
    </message>
</context>
<context>
    <name>link</name>
    <message>
        <source>%1 は使えない引数です。</source>
        <translation>%1 is not a valid argument.</translation>
    </message>
    <message>
        <source>%1 は値を取りません。</source>
        <translation>%1 takes no value.</translation>
    </message>
    <message>
        <source>%1 に付ける値がありません。</source>
        <translation>%1 needs a value.</translation>
    </message>
    <message>
        <source>コマンドラインを読めません。</source>
        <translation>The command line cannot be read.</translation>
    </message>
    <message>
        <source>余分な引数があります: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>%1 と %2 は一緒に使えません。</source>
        <translation>%1 and %2 cannot be used together.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source> %1 のどれか</source>
        <translation>one of %1</translation>
    </message>
    <message>
        <source>%1 には%2を指定してください（「%3」は使えません）。</source>
        <translation>%1 takes %2 (&quot;%3&quot; cannot be used).</translation>
    </message>
    <message>
        <source>%1

カートリッジがなくても試せます。「設定＆ver情報」ページの「接続先」で「デモ（内蔵の模擬コンソール）」を選んでください。エミュレータもそこで選べます。</source>
        <translation>%1

You can try kaldor without a cartridge: on the &quot;Settings&quot; page, choose &quot;Demo (built-in console)&quot; under &quot;Link&quot;. Emulators are chosen there too.</translation>
    </message>
    <message>
        <source>%1「%2」を HOST:PORT（例 %3）として読めません。</source>
        <translation>The address of %1, &quot;%2&quot;, cannot be read as HOST:PORT (for example %3).</translation>
    </message>
    <message>
        <source>デモのゲームを持つ模擬コンソール</source>
        <translation>simulated console holding the demo game</translation>
    </message>
    <message>
        <source>この2 MiBのRAMイメージの上の模擬コンソール</source>
        <translation>simulated console over this 2 MiB RAM image</translation>
    </message>
    <message>
        <source>模擬カートリッジは各バイトのK回目の状態読込で答える</source>
        <translation>the simulated cartridge answers on the K-th status read of each byte</translation>
    </message>
    <message>
        <source>模擬カートリッジをわざと誤動作させる: busy=N、greet、greet-fail、magic、checksum、no-ok</source>
        <translation>make the simulated cartridge misbehave: busy=N, greet, greet-fail, magic, checksum or no-ok</translation>
    </message>
    <message>
        <source>エミュレータのGDBサーバー</source>
        <translation>the emulator&apos;s GDB server</translation>
    </message>
    <message>
        <source>編集のあとゲームを動かすか（GDB）: auto、always、never</source>
        <translation>whether the game runs on after an edit (GDB link): auto, always or never</translation>
    </message>
    <message>
        <source>RetroArchのネットワークコマンドのポート</source>
        <translation>RetroArch&apos;s network command port</translation>
    </message>
    <message>
        <source>カートリッジ（ポート）</source>
        <translation>Cartridge (port)</translation>
    </message>
    <message>
        <source>デモ（内蔵の模擬コンソール）</source>
        <translation>Demo (built-in console)</translation>
    </message>
    <message>
        <source>エミュレータ（GDB）</source>
        <translation>Emulator (GDB)</translation>
    </message>
    <message>
        <source>エミュレータのGDBサーバーを有効にしてください。

DuckStation: 設定の「詳細」(Advanced) のデバッグ項目で「GDBサーバーを有効にする」(Enable GDB Server) をオンにし、その横のポート番号（既定 2345）を確かめます。
PCSX-Redux: 設定の「エミュレーション」(Emulation) で「GDBサーバーを有効にする」(Enable GDB Server) をオンにします（ポート 3333。デバッガも有効にする必要があることがあります）。

この欄のアドレスは 127.0.0.1:ポート番号 の形で入れます（例 127.0.0.1:2345）。</source>
        <translation>Switch on the emulator&apos;s GDB server.

DuckStation: in its Advanced settings, under debugging, turn on &quot;Enable GDB Server&quot; and note the port beside it (2345 by default).
PCSX-Redux: in its Emulation configuration turn on &quot;Enable GDB Server&quot; (port 3333; its debugger may have to be enabled too).

Give the address here as 127.0.0.1:port (for example 127.0.0.1:2345).</translation>
    </message>
    <message>
        <source>エミュレータ（RetroArch）</source>
        <translation>Emulator (RetroArch)</translation>
    </message>
    <message>
        <source>RetroArchのコマンドポート</source>
        <translation>RetroArch&apos;s command port</translation>
    </message>
    <message>
        <source>RetroArchのネットワークコマンドを有効にしてください。

設定 → ネットワーク で「ネットワークコマンド」(Network Commands) をオンにし、「ネットワークコマンドのポート」（既定 55355）を確かめます（retroarch.cfg では network_cmd_enable = &quot;true&quot;）。コアは PCSX ReARMed（2024年以降）か Beetle PSX（2026年以降）を使います。

この欄のアドレスは 127.0.0.1:ポート番号 の形で入れます（例 127.0.0.1:55355）。
ネットワークコマンドはパスワードなしで誰でも使えるので、信頼できるネットワークでだけオンにしてください。</source>
        <translation>Switch on RetroArch&apos;s network commands.

In Settings → Network turn on &quot;Network Commands&quot; and note the &quot;Network Command Port&quot; (55355 by default; in retroarch.cfg: network_cmd_enable = &quot;true&quot;). Use the PCSX ReARMed core (2024 or later) or Beetle PSX (2026 or later).

Give the address here as 127.0.0.1:port (for example 127.0.0.1:55355).
The network commands take no password: turn them on only on a network you trust.</translation>
    </message>
    <message>
        <source>書込みをすべて読み戻し、違いがあれば知らせる</source>
        <translation>read every write back and report a difference</translation>
    </message>
    <message>
        <source>書込みをすべて書込履歴に記録し、元に戻せるようにする</source>
        <translation>journal every write so that it can be undone</translation>
    </message>
    <message>
        <source>書込履歴に記録しない</source>
        <translation>journal no write</translation>
    </message>
    <message>
        <source>設定ファイルの横の kaldor-journal.jsonl の代わりに使う書込履歴</source>
        <translation>the journal instead of kaldor-journal.jsonl beside the settings file</translation>
    </message>
    <message>
        <source>%1 と %2 は別々の接続先の指定なので、一緒には使えません。</source>
        <translation>%1 and %2 choose different links and cannot be used together.</translation>
    </message>
    <message>
        <source> 1 以上の整数</source>
        <translation>a whole number from 1 up</translation>
    </message>
    <message>
        <source> HOST:PORT（例 %1）</source>
        <translation>HOST:PORT (for example %1)</translation>
    </message>
    <message>
        <source>--ram と --demo は一緒には使えません。</source>
        <translation>--ram and --demo cannot be used together.</translation>
    </message>
    <message>
        <source>設定ファイルの接続先（%1）</source>
        <translation>the settings file&apos;s link (%1)</translation>
    </message>
    <message>
        <source>リンクなし</source>
        <translation>no link</translation>
    </message>
    <message>
        <source>RAMイメージ「%1」が見つかりません。</source>
        <translation>The RAM image &quot;%1&quot; cannot be found.</translation>
    </message>
    <message>
        <source>RAMイメージ「%1」を読み込めません。</source>
        <translation>The RAM image &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>RAMイメージ「%1」は %2 バイトです。PSのメインRAMのイメージは %3 バイトちょうどでなければなりません。</source>
        <translation>The RAM image &quot;%1&quot; is %2 bytes. An image of the PlayStation&apos;s main RAM must be exactly %3 bytes.</translation>
    </message>
    <message>
        <source>RAMイメージ「%1」に書き込めませんでした。元のファイルはそのまま残っています。
%1: %2</source>
        <translation>The RAM image &quot;%1&quot; could not be written. The original file is left as it was.
%1: %2</translation>
    </message>
    <message>
        <source>ゲームを動かしているエミュレータのプロセス: プロセスIDか、プログラム名の始め（省略時は動いているエミュレータすべてから探す）</source>
        <translation>the emulator&apos;s process that runs the game: its process id or the start of its program&apos;s name (default: every running emulator is looked through)</translation>
    </message>
    <message>
        <source>エミュレータ（プロセス）</source>
        <translation>Emulator (process)</translation>
    </message>
    <message>
        <source>エミュレータはそのままで使えます。kaldorはエミュレータのメモリからゲームを探し、操作のあいだだけエミュレータを止めて読み書きします。

この欄にはエミュレータのプログラム名（例 pcsxr、duckstation）かプロセスIDを入れます。空のままなら、動いているエミュレータすべてから探します。

Linux で kernel.yama.ptrace_scope が 1 のとき（Ubuntu など）は、エミュレータを kaldor-cli launch -- エミュレータのコマンド で起動するか、sudo sysctl kernel.yama.ptrace_scope=0 で次の再起動まで制限をゆるめます。エミュレータとkaldorは同じユーザーで動かしてください。</source>
        <translation>The emulator needs nothing switched on. kaldor finds the game in the emulator&apos;s memory and holds the emulator still only while it reads and writes.

In this box goes the emulator&apos;s program name (for example pcsxr, duckstation) or its process id. Left empty, every running emulator is looked through.

On Linux with kernel.yama.ptrace_scope at 1 (Ubuntu and others), start the emulator with kaldor-cli launch -- the emulator&apos;s command, or loosen the limit until the next boot with sudo sysctl kernel.yama.ptrace_scope=0. Run the emulator and kaldor as the same user.</translation>
    </message>
    <message>
        <source>接続先: %1（省略時は設定ファイルのもの、なければ port）</source>
        <translation>console link: %1 (default: the settings file&apos;s, else port)</translation>
    </message>
</context>
<context>
    <name>packaging</name>
    <message>
        <source>PSカルドレア リアルタイムエディタ</source>
        <translation>kaldor Live Editor</translation>
    </message>
    <message>
        <source>リアルタイムエディタ</source>
        <translation>Live game editor</translation>
    </message>
    <message>
        <source>動いているPlayStationの競馬ゲームの資金、年月週、馬を書き換えます</source>
        <translation>Edit the funds, the calendar and the horses of a running PlayStation horse-racing game</translation>
    </message>
    <message>
        <source>PlayStation;エミュレータ;競馬;エディタ;チート;</source>
        <translation>PlayStation;emulator;horse;racing;editor;cheat;</translation>
    </message>
    <message>
        <source>動いているPlayStationの競馬ゲームを書き換える</source>
        <translation>Edit a running PlayStation horse-racing game</translation>
    </message>
    <message>
        <source>ゲームが動いている間に、牧場の資金、年月週、どの馬のデータもPSのメモリから読み込んで書き換え、書き戻します。PCのI/Oポートにつないだカートリッジ、エミュレータのGDBサーバやRetroArchのネットワークコマンドを通してゲームにつながり、内蔵の模擬コンソールでも試せます。</source>
        <translation>While the game runs, kaldor reads the ranch&apos;s funds, the calendar and any horse out of the game&apos;s memory, lets you change them and writes them back. It reaches the game through a cartridge link on the PC&apos;s I/O ports, through an emulator&apos;s GDB server or RetroArch&apos;s network commands, or runs on a built-in demo console.</translation>
    </message>
    <message>
        <source>全部の馬の一覧と、馬データファイルの保存・読込</source>
        <translation>A list of every horse, and horses saved to and loaded from files</translation>
    </message>
    <message>
        <source>書込履歴から、どの書込みでも元に戻せます</source>
        <translation>A journal of every write, so that any write can be undone</translation>
    </message>
    <message>
        <source>どの変更も RetroArch、DuckStation、PCSX、ePSXe やチートカートリッジ用のチートコードにできます</source>
        <translation>Any edit as cheat codes for RetroArch, DuckStation, PCSX, ePSXe or a cheat cartridge</translation>
    </message>
    <message>
        <source>英語でも日本語でも使え、設定のページで選べます</source>
        <translation>In English or in Japanese, chosen on the settings page</translation>
    </message>
    <message>
        <source>kaldor-cli: コマンドラインからすべての編集ができ、JSONでも出力します</source>
        <translation>kaldor-cli: every edit from the command line, with JSON output</translation>
    </message>
</context>
<context>
    <name>process</name>
    <message>
        <source>エミュレータの起動</source>
        <translation>Starting the emulator</translation>
    </message>
    <message>
        <source>「%1」を起動できません（%2）。</source>
        <translation>Cannot start “%1” (%2).</translation>
    </message>
    <message>
        <source>エミュレータ</source>
        <translation>Emulator</translation>
    </message>
    <message>
        <source>
操作を中止しました。</source>
        <translation>
The operation was stopped.</translation>
    </message>
    <message>
        <source>%1: ゲームがあります</source>
        <translation>%1: the game is there</translation>
    </message>
    <message>
        <source>%1: エミュレータは動いていますが、ゲームの牧場がまだ読み込まれていません</source>
        <translation>%1: the emulator runs, but the game&apos;s ranch is not loaded yet</translation>
    </message>
    <message>
        <source>%1: ゲームのメモリの写しが%2か所あり、動いているのがどれか分かりません（エミュレータが一時停止していませんか）</source>
        <translation>%1: the game&apos;s memory is there %2 times over and which one is live cannot be told (is the emulator paused?)</translation>
    </message>
    <message>
        <source>%1: ゲームが見つかりません</source>
        <translation>%1: no game found</translation>
    </message>
    <message>
        <source>エミュレータらしいプログラムが動いていません。
エミュレータでゲームを起動してから、もう一度お試しください。エミュレータの名前が知られていなければ、--process でその名前かプロセスIDを指定します。</source>
        <translation>No program that looks like an emulator is running.
Start the game in an emulator and try again. If the emulator&apos;s name is not known here, give its name or process id with --process.</translation>
    </message>
    <message>
        <source>「%1」という名前かプロセスIDの、動いているプログラムがありません。</source>
        <translation>No running program has the name or process id “%1”.</translation>
    </message>
    <message>
        <source>ゲームを探すのをやめました。%1</source>
        <translation>Stopped looking for the game.%1</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <translation>%1.%2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1
・%2</source>
        <translation>%1
• %2</translation>
    </message>
    <message>
        <source>どのプログラムにもゲームが見つかりません。%1

--process でエミュレータの名前かプロセスIDを指定してください。</source>
        <translation>No program holds the game.%1

Give the emulator&apos;s name or process id with --process.</translation>
    </message>
    <message>
        <source>ゲームが見つかったプログラムがいくつもあります。%1

--process でエミュレータの名前かプロセスIDを指定してください。</source>
        <translation>The game was found in more than one program.%1

Give the emulator&apos;s name or process id with --process.</translation>
    </message>
    <message>
        <source>%1は終了しました。%2</source>
        <translation>%1 has ended.%2</translation>
    </message>
    <message>
        <source>%1のゲームが、見つけた場所にもうありません（リセットやステートのロードのあとでしょうか）。探し直しても見つかりませんでした。%2</source>
        <translation>The game in %1 is no longer where it was found (after a reset or a loaded state?), and looking again did not find it.%2</translation>
    </message>
    <message>
        <source>アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、読み込みませんでした。</source>
        <translation>The %2 bytes from address %1 lie outside the console&apos;s 2 MB main RAM, so nothing was read.</translation>
    </message>
    <message>
        <source>アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、書き込みませんでした。</source>
        <translation>The %2 bytes from address %1 lie outside the console&apos;s 2 MB main RAM, so nothing was written.</translation>
    </message>
    <message>
        <source>%1のメインRAMは書き込みのできない場所にしかありません。%2</source>
        <translation>The main RAM in %1 lies only where it cannot be written.%2</translation>
    </message>
    <message>
        <source>%1が操作の途中で終了しました。%2</source>
        <translation>%1 ended in the middle of the operation.%2</translation>
    </message>
    <message>
        <source>%1のメモリを読めませんでした（アドレス %2、%3バイト）。%4</source>
        <translation>Could not read the memory of %1 (address %2, %3 bytes).%4</translation>
    </message>
    <message>
        <source>%1のメモリに書き込めませんでした（アドレス %2、%3バイト）。%4</source>
        <translation>Could not write the memory of %1 (address %2, %3 bytes).%4</translation>
    </message>
    <message>
        <source>%1のメモリを読む権限がありません。</source>
        <translation>You have no permission to read the memory of %1.</translation>
    </message>
    <message>
        <source>%1のメモリを読めません。このシステムは kernel.yama.ptrace_scope = 3 で、どのプロセスも他のプロセスを読めません。再起動するまで変えられません。</source>
        <translation>Cannot read the memory of %1. This system has kernel.yama.ptrace_scope = 3: no process may read another, and that cannot change until a reboot.</translation>
    </message>
    <message>
        <source>%1のメモリを読めません。このシステムの kernel.yama.ptrace_scope = %2 では、kaldorが起動したプロセスしか読めません。
次のどちらかで読めるようになります。
・エミュレータをkaldorから起動する: kaldor-cli launch -- エミュレータのコマンド（ウィンドウでは「起動…」）
・次の再起動まで制限をゆるめる: sudo sysctl kernel.yama.ptrace_scope=0</source>
        <translation>Cannot read the memory of %1. With kernel.yama.ptrace_scope = %2 on this system, kaldor can read only processes it started.
Either of these lets it read:
• start the emulator from kaldor: kaldor-cli launch -- the emulator&apos;s command (in the window, “Start…”)
• loosen the limit until the next boot: sudo sysctl kernel.yama.ptrace_scope=0</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1を止められません（%2）。</source>
        <translation>Cannot hold %1 still (%2).</translation>
    </message>
    <message>
        <source>%1が%2ミリ秒以内に止まりませんでした。</source>
        <translation>%1 did not stop within %2 ms.</translation>
    </message>
    <message>
        <source>%1はもう動いていません。</source>
        <translation>%1 is no longer running.</translation>
    </message>
    <message>
        <source>%1は別のユーザーのプロセスなので開きません。エミュレータはkaldorと同じユーザーで起動してください。</source>
        <translation>%1 is another user&apos;s process, so it is not opened. Start the emulator as the same user as kaldor.</translation>
    </message>
    <message>
        <source>%1のメモリを読めません。</source>
        <translation>Cannot read the memory of %1.</translation>
    </message>
    <message>
        <source>%1はほかのデバッガの下で動いているので、止められません。</source>
        <translation>%1 runs under another debugger, so it cannot be held still.</translation>
    </message>
    <message>
        <source>%1を止められません（エラー %2）。</source>
        <translation>Cannot hold %1 still (error %2).</translation>
    </message>
    <message>
        <source>%1を開けません。エミュレータが管理者として起動されていると、kaldorからは読めません。エミュレータとkaldorを同じやり方で（どちらも普通に）起動してください。</source>
        <translation>Cannot open %1. An emulator started as administrator cannot be read by kaldor: start the emulator and kaldor the same way (both normally).</translation>
    </message>
</context>
<context>
    <name>retroarch</name>
    <message>
        <source>RetroArch（%1）</source>
        <translation>RetroArch (%1)</translation>
    </message>
    <message>
        <source>アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、読み込みませんでした。</source>
        <translation>The %2 bytes from address %1 lie outside the PlayStation&apos;s main RAM (2 MB), so they were not read.</translation>
    </message>
    <message>
        <source>アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、書き込みませんでした。</source>
        <translation>The %2 bytes from address %1 lie outside the PlayStation&apos;s main RAM (2 MB), so they were not written.</translation>
    </message>
    <message>
        <source>RetroArchのホスト「%1」のIPv4アドレスが見つかりません。</source>
        <translation>No IPv4 address was found for the RetroArch host &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1に送れません。</source>
        <translation>Sending to %1 failed.</translation>
    </message>
    <message>
        <source>%1の応答を待つのをやめました。%2</source>
        <translation>Stopped waiting for a reply from %1.%2</translation>
    </message>
    <message>
        <source>
操作を中止しました。</source>
        <translation>
The operation was stopped.</translation>
    </message>
    <message>
        <source>%1から受け取れません。</source>
        <translation>Receiving from %1 failed.</translation>
    </message>
    <message>
        <source>%1から%2秒以内に応答がありません。
RetroArchが動いていて、設定の「ネットワークコマンド」（network_cmd_enable）が有効か、ポート番号が合っているか確認してください。</source>
        <translation>No reply from %1 within %2 s.
Check that RetroArch is running, that &quot;Network Commands&quot; (network_cmd_enable) is on in its settings, and that the port number is right.</translation>
    </message>
    <message>
        <source>%1からの応答が%2秒以内にそろいませんでした。%3</source>
        <translation>Not all replies from %1 came within %2 s.%3</translation>
    </message>
    <message>
        <source>%1はゲームを動かしていません。
PlayStationのコアでゲームを起動してから、もう一度お試しください。</source>
        <translation>%1 is not running a game.
Start a game with a PlayStation core, then try again.</translation>
    </message>
    <message>
        <source>（メインRAMの %1、%2バイト）</source>
        <translation> at %1 in main RAM (%2 bytes)</translation>
    </message>
    <message>
        <source>%1のコアがメモリマップを公開していないため、ゲームのメモリを読み書きできません。
メモリマップを公開するPlayStationのコア（PCSX ReARMed 2024年以降、Beetle PSX 2026年以降）をお使いください。</source>
        <translation>The core in %1 does not publish a memory map, so the game&apos;s memory cannot be read or written.
Use a PlayStation core that publishes one (PCSX ReARMed from 2024, Beetle PSX from 2026).</translation>
    </message>
    <message>
        <source>%1のコアのメモリマップにメインRAMがありません%2。%3</source>
        <translation>The memory map of the core in %1 has no main RAM%2.%3</translation>
    </message>
    <message>
        <source>%1のコアのメインRAMは書き込みできません%2。%3</source>
        <translation>The main RAM of the core in %1 cannot be written%2.%3</translation>
    </message>
    <message>
        <source>%1がメモリの読み込み%2を拒否しました（%3）。%4</source>
        <translation>%1 refused to read memory%2: %3.%4</translation>
    </message>
    <message>
        <source>%1がメモリへの書き込み%2を拒否しました（%3）。%4</source>
        <translation>%1 refused to write memory%2: %3.%4</translation>
    </message>
    <message>
        <source>%1から読めたのは%2のうち %3 バイトだけでした。%4</source>
        <translation>Only %3 bytes of the memory%2 could be read from %1.%4</translation>
    </message>
    <message>
        <source>%1に書き込めたのは%2のうち %3 バイトだけでした。%4</source>
        <translation>Only %3 bytes of the memory%2 could be written to %1.%4</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>RETRY:%1回  PORT:$%2</source>
        <translation>RETRY:%1  PORT:$%2</translation>
    </message>
    <message>
        <source>RETRY:%1回 PORT:$%2</source>
        <translation>RETRY:%1 PORT:$%2</translation>
    </message>
    <message>
        <source>ポートを$%1、リトライ回数を%2回に設定しました。</source>
        <translation>The port was set to $%1 and the retry count to %2.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」に書き込めませんでした。
新しいポートとリトライ回数は、プログラムを終了するまで有効です。</source>
        <translation>The settings file &quot;%1&quot; could not be written.
The new port and retry count apply until the program ends.</translation>
    </message>
</context>
<context>
    <name>support</name>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>「%1」は別の kaldor が使っています。%2秒待ちましたが空きませんでした。何もしていません。</source>
        <translation>&quot;%1&quot; is in use by another kaldor. It was still in use after %2 seconds of waiting. Nothing was done.</translation>
    </message>
    <message>
        <source>「%1」を保存しましたが、フォルダの変更をディスクに書き込めませんでした（%2）。停電やシステムの停止があると、保存前の内容に戻るかもしれません。</source>
        <translation>&quot;%1&quot; was saved, but its folder could not be written to the disk (%2). After a power cut or a system crash it may hold what it held before.</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>access not allowed</translation>
    </message>
    <message>
        <source>読み取り専用です</source>
        <translation>read-only</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>別の kaldor が保存中です</source>
        <translation>another kaldor is saving it</translation>
    </message>
    <message>
        <source>システムのエラー %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <comment>the last two of a list</comment>
        <translation>%1 or %2</translation>
    </message>
</context>
</TS>
