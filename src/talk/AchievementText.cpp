// The texts of the 48 achievements, as the achievements screen shows them for the cell under its
// cursor: a label while the achievement is hidden, its hint once revealed, and its congratulation
// once achieved. Japanese is drawn at fixed pitch, English proportionally.
#include "talk/AchievementText.h"

#include "app/SpriteSlots.h"
#include "data/SaveData.h"
#include "data/SjisText.h"

namespace {

struct AchievementText {
  const char* hint;  // null: the achievement has no hint
  const char* achieved;
};

const char* const kLockedJP = "まだ内緒です。";
const char* const kLockedEN = "Still a secret.";

const AchievementText kTextsJP[kAchievementCount] = {
    {"まだ内緒です。", "１ワールドをクリア！おめでとうございます！\n冒険開始！ですね♪"},  // 0
    {"あすか先輩の攻撃に当たらないように\nクリアできるでしょうか！頑張って！", "１ワールドのあすか先輩にノーダメージで勝利！\nすごいぞべろらん！"},  // 1
    {"１ワールドの月のかけらを探しましょう！\n月の光のかけらを集めないと！", "１ワールドの月のかけらを全部集めたよ！\n何かいいことあーるかな？"},  // 2
    {nullptr, "１ワールドの隠しゴールを発見！\nお得な買い物できるかも！？"},  // 3
    {nullptr, "２ワールドをクリア！星が綺麗な丘でした。\n陽菜ちゃんはこの先に…？"},  // 4
    {"椿姫ちゃんの攻撃に当たらないように\nクリアできるでしょうか！頑張って！", "２ワールドの椿姫ちゃんに華麗に勝利！\n美しいぞべろらん！"},  // 5
    {"２ワールドの月のかけらを探しましょう！\n月の光のかけらを集めないと！", "２ワールドの月のかけらを全部集めたよ！\nお疲れ様です～。"},  // 6
    {nullptr, "２ワールドの隠しゴールを発見！\nお得な買い物できるかも！？"},  // 7
    {nullptr, "３ワールドをクリア！みんなのトラウマ？\n砂漠でした。陽菜まってー"},  // 8
    {"砂漠の大きなお友達を無傷で\nクリアできるでしょうか！頑張って！", "３ワールドの砂漠のおともだちを\nばったばったと無傷でなぎ倒しました！"},  // 9
    {"３ワールドの月のかけらを探しましょう！\n月の光のかけらを集めないと！", "３ワールドの月のかけらを全部集めたよ！\n砂とか詰まってないかしら。"},  // 10
    {nullptr, "３ワールドの隠しゴールを発見！\nお得な買い物できるかも！？"},  // 11
    {nullptr, "４ワールドをクリア！こんな寒い日は、\nこたつでぬくぬく梅こんぶ茶よね～。"},  // 12
    {"やる気あすか先輩にノーダメージで\n勝利できるでしょうか！頑張って！", "４ワールドのあすか先輩に完全勝利！\n「いやーべろらちゃんはすごいね～♪」"},  // 13
    {"４ワールドの月のかけらを探しましょう！\n月の光のかけらを集めないと！", "４ワールドの月のかけらを全部集めたよ！\n寒いなか探すのは大変だったでしょう～。"},  // 14
    {nullptr, "４ワールドの隠しゴールを発見！\nお得な買い物できるかも！？"},  // 15
    {nullptr, "５ワールドをクリア！\n昔は由緒正しきお城だったみたい…。"},  // 16
    {"本気の椿姫ちゃんにノーダメージで\n勝利できるでしょうか！頑張って！", "５ワールドの椿姫ちゃんに素敵に勝利！\n「椿姫を初めて理解してくれた…陽菜先輩…」"},  // 17
    {"５ワールドの月のかけらを探しましょう！\n月の光のかけらを集めないと！", "５ワールドの月のかけらを全部集めたよ！\nおばけがたくさんいるお城なんてドキドキ…"},  // 18
    {nullptr, "５ワールドの隠しゴールを発見！\nお得な買い物できるかも！？"},  // 19
    {nullptr, "ノーマルシナリオクリアです！\nお疲れさまでした！まだ世界にはヒミツが…？"},  // 20
    {"月の病陽菜ちゃんにノーダメージで\n勝利できるでしょうか！大変だけど頑張って！", "６ワールドの闇陽菜ちゃんにノーダメージ勝利！\n「ありがとう！…そしてすごい強いね！」"},  // 21
    {"６ワールドの月のかけらを探しましょう！\n月の光のかけらを集めないと！", "６ワールドの月のかけらを全部集めたよ！\n月のかけらを集めれば…きっと何かが…！"},  // 22
    {nullptr, "６ワールドの隠しゴールを発見！\nお得な買い物できるかも！？"},  // 23
    {nullptr, "べろらちゃんが１００人に増えました！やった！\n「なんていうか、その表現嫌ね…」"},  // 24
    {nullptr, "お金が５０００コインになったよ！お金持ち！\n「うふふ。ご来店お待ちしてますね～♪」"},  // 25
    {nullptr, "いもようかんをたくさん食べました！\nやだ…太っちゃう…かしら？"},  // 26
    {nullptr, "５回ゲームオーバーになっちゃいました。\nまだまだくじけないわ！"},  // 27
    {"たくさんゲームオーバーに…。\nこの実績いらなかったんじゃないかしら…。", "２０回ゲームオーバーになっちゃいました。\nゆっくり休憩しましょう。"},  // 28
    {nullptr, "ミス回数１００回！\nべろらちゃん…頑張ってる！"},  // 29
    {nullptr, "ミス回数１０００回！\nたくさん遊んでくれてありがとうです！"},  // 30
    {"私も上手になってきたかしら？\nどのくらいの時間で最初からクリアできるかな…", "３時間内にノーマルクリア！\n…これがやりこみってやつね！"},  // 31
    {"ゲームオーバーにならずにクリアできるかしら！\nステージセレクトにあんまり戻っちゃだめです。", "一度もゲームオーバーにならずにノーマルを\nクリア！そのテクニック、本物ですね！"},  // 32
    {nullptr, "お金を10000コインお店で使ったよ！\nたまにぼったくられてる気がするわ…"},  // 33
    {"いままで何種類の魔法を\n使ったかしら…。\n魔法の勉強頑張ろう！", "全部の種類の魔法を使ったよ！\n一流の魔法使いを目指すわ！"},  // 34
    {nullptr, "月のかけらを全て集めました！\n湖のあの場所で、何かが変わるはず！"},  // 35
    {nullptr, "エキストラワールドクリア！\n今回の物語はこれで解決っ！ありがとう！"},  // 36
    {"ルーシャさんにダメージを受けずに…？\nえ？何を言ってるの…？", "ルーシャちゃんをノーダメージでクリア！？\n神！神なの！？"},  // 37
    {"エキストラの月のかけらを全部…？\n集めても特に何も起きませんってあなた…", "エキストラワールドの月のかけらを全部回収！\n…別に必要ないって？いやいやそんな。"},  // 38
    {"エキストラまでのクリアを早く…？\nあ、そこまでは急がなくていいの？そう…。", "７時間内にエキストラクリア！\n…大変だったわ…！とても…！"},  // 39
    {"ミス回数を少なくクリア…ですって？\n…１０回くらい？え…１０回もダメ？", "５ミス以内でクリア！\n「その集中力、凄いわ…！」"},  // 40
    {"いつもお世話になっているお店。使わないなんて\nありえない！？ノーマルまでです。", "お店を利用せずにクリア！節約生活～♪\n「遊びに来てくださいね～。さびしいです…」"},  // 41
    {"エキストラまでを１００ミス以内で\nクリアできるかしら…。", "エキストラまでを１００ミス以内でクリア！\nべろらだいじに！ありがとうございます！"},  // 42
    {"えっ、何あの店員さん売ってるの…！？\nちょっと！", "秘密の写真を２枚集めたよ！\nにひひ♪ご満足いただけましたか～？"},  // 43
    {"ノーマルルートまでのタイムアタック？\n最初のデータから走り抜けてみる…？", "６Ｗまでを６５分３０秒以内で韋駄天クリア！！\n作者よりもはやいかも！"},  // 44
    {"まだこの先に知らない世界が\nあるっていうの…？どきどき。", "あなたの強い心がまるどか☆の悪魔に打ち勝ち\nました！感謝がこんな小さなウィンドウに入りき"},  // 45
    {"なにあのスタッフロール！？\nすごいじゃまなんだけど！", "悪魔のスタッフロールまるどNOを破壊！\nやりましたね！ぐっ！"},  // 46
    {"ここに辿り着く人…いるのかしら…。", "実績全開放！！お疲れさまでしたっ！！\nなんていうかもう愛してますっ！"},  // 47
};

const AchievementText kTextsEN[kAchievementCount] = {
    {"Still a secret.", "World 1 cleared! Congratulations!\nThe adventure has begun."},  // 0
    {"Can you beat Asuka in world 1\nwithout taking a single hit?", "Beat Asuka in world 1 without a scratch!\nWonderful, Dodeza!"},  // 1
    {"Look for the moon shards of world 1!\nClear stages 1 to 6 carrying each one.", "Every moon shard of world 1 collected!\nMaybe something nice will happen?"},  // 2
    {nullptr, "Found the secret goal of world 1, stage 4!\nMaybe there is a bargain somewhere?"},  // 3
    {nullptr, "World 2 cleared! What a starry hill.\nIs Hina somewhere up ahead...?"},  // 4
    {"Can you beat Tubaki in world 2\nwithout taking a single hit?", "Beat Tubaki in world 2 without a scratch!\nSo graceful, Dodeza!"},  // 5
    {"Look for the moon shards of world 2!\nClear stages 1 to 6 carrying each one.", "Every moon shard of world 2 collected!\nThank you for all your hard work."},  // 6
    {nullptr, "Found the secret goal of world 2, stage 5!\nMaybe there is a bargain somewhere?"},  // 7
    {nullptr, "World 3 cleared! That desert was rough.\nWait for me, Hina!"},  // 8
    {"Can you get through the desert chase\nwithout taking a single hit?", "Through the whole desert chase unhurt!\nNothing could stop you!"},  // 9
    {"Look for the moon shards of world 3!\nClear stages 1 to 7 carrying each one.", "Every moon shard of world 3 collected!\nI hope no sand got stuck in them."},  // 10
    {nullptr, "Found the secret goal of world 3, stage 4!\nMaybe there is a bargain somewhere?"},  // 11
    {nullptr, "World 4 cleared! On a cold day like this,\nhot tea by the fire is the best."},  // 12
    {"Can you beat Asuka in world 4\nwithout taking a single hit?", "Beat Asuka in world 4 without a scratch!\n\"Wow, Dodeza, you're amazing!\""},  // 13
    {"Look for the moon shards of world 4!\nClear stages 1 to 7 carrying each one.", "Every moon shard of world 4 collected!\nSearching in the cold was hard work!"},  // 14
    {nullptr, "Found the secret goal of world 4, stage 5!\nMaybe there is a bargain somewhere?"},  // 15
    {nullptr, "World 5 cleared!\nIt seems it was a noble castle once..."},  // 16
    {"Can you beat Tubaki in world 5\nwithout taking a single hit?", "Beat Tubaki in world 5 without a scratch!\nWhat a lovely victory!"},  // 17
    {"Look for the moon shards of world 5!\nClear stages 1 to 7 carrying each one.", "Every moon shard of world 5 collected!\nA castle full of ghosts, how scary..."},  // 18
    {nullptr, "Found the secret goal of world 5, stage 4!\nMaybe there is a bargain somewhere?"},  // 19
    {nullptr, "The normal story is cleared! Well done!\nBut the world may still hold secrets...?"},  // 20
    {"Can you beat dark Hina in world 6 without\ntaking a single hit? It's hard, but good luck!", "Beat dark Hina in world 6 without a scratch!\n\"Thank you! ...And you're so strong!\""},  // 21
    {"Look for the moon shards of world 6!\nClear stages 1 to 6 carrying each one.", "Every moon shard of world 6 collected!\nWith all the shards... something will happen!"},  // 22
    {nullptr, "Found the secret goal of world 6, stage 5!\nMaybe there is a bargain somewhere?"},  // 23
    {nullptr, "Dodeza has 100 lives or more! Hooray!\n\"Somehow I don't like the sound of that...\""},  // 24
    {nullptr, "You have 5000 coins or more! So rich!\n\"We look forward to your visit!\""},  // 25
    {nullptr, "You bought 100 jellied yams or more!\nOh no... will I put on weight?"},  // 26
    {nullptr, "Game over 5 times.\nI won't give up yet!"},  // 27
    {"So many game overs...\nMaybe nobody wanted this one...", "Game over 20 times.\nTake a good long rest."},  // 28
    {nullptr, "100 lives lost!\nDodeza... is trying so hard!"},  // 29
    {nullptr, "1000 lives lost!\nThank you for playing so much!"},  // 30
    {"Am I getting better at this? How fast can\nyou clear the story, starting a new game?", "Normal story cleared within 3 hours!\nNow that's dedication!"},  // 31
    {"Clear the story without a game over, and\nleave stages for the map 20 times at most!", "Normal story cleared with no game over and\n20 or fewer exits to the map! Real skill!"},  // 32
    {nullptr, "You spent 10000 coins in the shops!\nSometimes I feel they overcharge me..."},  // 33
    {"How many kinds of magic have I picked up?\nKeep studying magic!", "You picked up every kind of magic!\nOn the way to becoming a great witch!"},  // 34
    {nullptr, "Every moon shard of worlds 1 to 6 collected!\nSomething should change at the lake!"},  // 35
    {nullptr, "Extra world cleared!\nThis story is solved! Thank you!"},  // 36
    {"Beat Lusha without taking damage...?\nHuh? What are you talking about...?", "Beat Lusha without a scratch!?\nAre you a god!?"},  // 37
    {"Every moon shard of the extra world...?\nCollecting them does nothing special, you know.", "Every moon shard of the extra world collected!\n...Not needed? No, no, no."},  // 38
    {"Clear the extra story in under 8 hours...?\nOh, no need to hurry that much? I see...", "Extra story cleared in under 8 hours!\n...That was hard...! So hard...!"},  // 39
    {"Clear the normal story with 5 misses or fewer\nand 10 or fewer exits to the map? Really?", "Normal story cleared with 5 misses or fewer\nand 10 or fewer exits to the map! Such focus!"},  // 40
    {"Clear the normal story without spending\na single coin in the shops? Unthinkable!", "Normal story cleared without the shops!\n\"Please come and visit... I'm lonely...\""},  // 41
    {"Can you clear the extra story\nwith 100 misses or fewer?", "Extra story cleared with 100 misses or fewer!\nTake good care of Dodeza! Thank you!"},  // 42
    {"Wait, what is that shop clerk selling...!?\nHey!", "You bought both secret photographs!\nHehe, I hope you enjoyed them?"},  // 43
    {"A time attack up to the normal ending?\nTry running through it from a new game...?", "Normal story cleared within 3900 seconds!\nThat is 65 minutes! Faster than its author?"},  // 44
    {"Is there still a world I don't know\nbeyond this...? How exciting.", "You beat Falilina, the final boss!\nThank you so much for everything!"},  // 45
    {"What is that staff roll!?\nIt is really getting in the way!", "You shot down the wicked staff roll!\nWell done! Thumbs up!"},  // 46
    {"Will anyone ever get here...?\nEvery other achievement leads the way.", "Every achievement unlocked! Great work!!\nWe simply love you!"},  // 47
};

void DrawAchievementText(int index, const AchievementText* table, const char* locked, bool proportional) {
  if (index < 0 || index >= kAchievementCount) return;
  const char* text = nullptr;
  switch (AchievementData.state[index]) {
    case 0: text = locked; break;
    case 1: text = table[index].hint; break;
    case 2: text = table[index].achieved; break;
    default: break;
  }
  if (!text) return;
  const int x = AchievementData.textX, y = AchievementData.textY;
  if (proportional) {
    DrawFontTextP(0, SjisText(text), x, y, 32767.0f, 0xFFFFFFFFu);
  } else {
    DrawFontText(0, SjisText(text), x, y, 32767.0f, 0xFFFFFFFFu);
  }
}

}  // namespace

void DrawAchievementTextJP(int index) { DrawAchievementText(index, kTextsJP, kLockedJP, false); }
void DrawAchievementTextEN(int index) { DrawAchievementText(index, kTextsEN, kLockedEN, true); }
