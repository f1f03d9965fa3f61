<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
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
        <translation>Base wt.</translation>
    </message>
    <message>
        <source>現体重</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>／</source>
        <translation>/</translation>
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
        <translation>Recovery</translation>
    </message>
    <message>
        <source>ダート適正</source>
        <translation>Dirt apt.</translation>
    </message>
    <message>
        <source>健康</source>
        <translation>Health</translation>
    </message>
    <message>
        <source>騎手優先度</source>
        <translation>Jockey pri.</translation>
    </message>
    <message>
        <source>成長型</source>
        <translation>Growth</translation>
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
        <translation>Instead of writing to the PS, saves the change to a file as cheat codes for
an emulator or a cheat cartridge. Only the current value is read from the PS.</translation>
    </message>
    <message>
        <source>スピード</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>スタミナ</source>
        <translation>Stamina</translation>
    </message>
    <message>
        <source>勝負根性</source>
        <translation>Guts</translation>
    </message>
    <message>
        <source>気性</source>
        <translation>Temper</translation>
    </message>
    <message>
        <source>馬データ (*.horse)</source>
        <translation>Horse files (*.horse)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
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
</context>
</TS>
