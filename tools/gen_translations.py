#!/usr/bin/env python3
"""Writes the framework's translation tables to data/Resources (deterministic).

Each table is a text resource in the data store's table form: {"data": [rows]}, a row holding the
text id "ID" and one column per language, named by the platform's system-language name. A line
break inside a text is written as a backslash and an "n", which the translator turns back.

- SceneTranslateText: the scene table ("translate") of the framework's own scene components: the
  exit popup and the daily check-in.
- ReviewTranslateText: the rating prompt's table ("ReviewTranslate").
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Resources")

LANGUAGES = ["English", "Korean", "Japanese", "ChineseSimplified", "ChineseTraditional", "Indonesian"]

SCENE = [
    ("exit", ["Quit game", "게임 종료", "ゲーム終了", "退出游戏", "退出遊戲", "Keluar game"]),
    ("exit_again", ["Press the back key again\nto quit the game.",
                    "뒤로 가기 버튼을 한 번 더 누르면\n게임이 종료됩니다.",
                    "もう一度戻るボタンを押すと\nゲームを終了します。",
                    "再按一次返回键\n即可退出游戏。",
                    "再按一次返回鍵\n即可退出遊戲。",
                    "Tekan tombol kembali sekali lagi\nuntuk keluar dari game."]),
    ("checkin_title", ["Daily Check-in", "출석 체크", "ログインボーナス", "每日签到", "每日簽到", "Absen Harian"]),
    ("checkin_subtitle", ["Check in every day to collect rewards!", "매일 출석하고 보상을 받으세요!",
                          "毎日ログインして報酬をもらおう！", "每天签到领取奖励！", "每天簽到領取獎勵！",
                          "Absen setiap hari dan dapatkan hadiah!"]),
    ("checkin_today", ["Today's reward", "오늘의 보상", "今日の報酬", "今日奖励", "今日獎勵", "Hadiah hari ini"]),
    ("checkin_take", ["Take", "받기", "受け取る", "领取", "領取", "Ambil"]),
    ("checkin_double", ["Take x2", "2배 받기", "2倍で受け取る", "双倍领取", "雙倍領取", "Ambil 2x"]),
    ("checkin_day", ["Day {0}", "{0}일차", "{0}日目", "第{0}天", "第{0}天", "Hari {0}"]),
]

REVIEW = [
    ("review_enjoy", ["Are you enjoying the game?", "게임이 재미있으신가요?", "ゲームを楽しんでいますか？",
                      "你喜欢这款游戏吗？", "你喜歡這款遊戲嗎？", "Apakah kamu menikmati game ini?"]),
    ("review_not_really", ["Not really", "별로예요", "あまり…", "不太喜欢", "不太喜歡", "Tidak juga"]),
    ("review_yes", ["Yes!", "네!", "はい！", "是的！", "是的！", "Ya!"]),
    ("review_feedback", ["Would you tell us what\nwe could do better?",
                         "더 나은 게임을 위해\n의견을 들려주시겠어요?",
                         "より良いゲームにするため、\nご意見をお聞かせください。",
                         "能告诉我们\n如何做得更好吗？",
                         "能告訴我們\n如何做得更好嗎？",
                         "Maukah kamu memberi tahu kami\napa yang bisa kami perbaiki?"]),
    ("review_no", ["No, thanks", "괜찮아요", "いいえ", "不用了", "不用了", "Tidak usah"]),
    ("review_request", ["Would you rate us in the store?\nIt helps us a lot!",
                        "스토어에 평점을 남겨 주시겠어요?\n큰 힘이 됩니다!",
                        "ストアで評価していただけますか？\n開発の励みになります！",
                        "能在商店给我们评分吗？\n这对我们帮助很大！",
                        "能在商店給我們評分嗎？\n這對我們幫助很大！",
                        "Maukah kamu menilai kami di toko?\nItu sangat membantu kami!"]),
    ("review_later", ["Later", "나중에", "あとで", "以后再说", "以後再說", "Nanti"]),
    ("review_ok", ["Rate now", "평가하기", "評価する", "去评分", "去評分", "Nilai sekarang"]),
]


def table(rows):
    data = []
    for text_id, texts in rows:
        assert len(texts) == len(LANGUAGES), text_id
        row = {"ID": text_id}
        for language, text in zip(LANGUAGES, texts):
            row[language] = text.replace("\n", "\\n")
        data.append(row)
    return (json.dumps({"data": data}, ensure_ascii=False, indent=1) + "\n").encode("utf-8")


def main():
    for name, rows in (("SceneTranslateText", SCENE), ("ReviewTranslateText", REVIEW)):
        with open(os.path.join(ROOT, name + ".json"), "wb") as f:
            f.write(table(rows))


if __name__ == "__main__":
    main()
