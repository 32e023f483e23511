#!/usr/bin/env python3
"""Writes the twelve game tables to assets/data/*.csv.

The content is authored here as plain Python lists so that one place holds the whole design;
the CSV files are its output and are committed. Run: python3 tools/gen_tables.py [OUT_DIR]
After a change run tools/content_report.py and `lingka --check-data assets/data`.
"""
import csv
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---------------------------------------------------------------- item types
# Types that ingredients may have; an ingredient card accepts any of them below it, and a human.
INGREDIENT = [2, 301, 302, 303, 401, 201]
HUMAN_BELOW = [101]


def bars(codes):
    return "|".join(str(c) for c in codes)


ITEM_TYPES = [
    # type, downType
    (101, bars([101, 303])),          # humans: more humans below, or an ascension pill
    (301, bars(INGREDIENT + HUMAN_BELOW)),
    (2, bars(INGREDIENT + HUMAN_BELOW)),
    (302, bars(INGREDIENT + HUMAN_BELOW)),
    (303, bars(INGREDIENT + HUMAN_BELOW)),
    (401, bars(INGREDIENT + HUMAN_BELOW)),
    (201, bars(INGREDIENT + HUMAN_BELOW)),  # tools and buildings: the key card on top of a stack
    (10, bars(HUMAN_BELOW)),          # places are worked by a human lying right below
    (11, ""),                         # self-running producers stay alone
    (501, bars(INGREDIENT + HUMAN_BELOW)),  # visitors
    (601, ""),                        # beasts are never stacked
]

# ---------------------------------------------------------------- items
# ID, type, name, des, res, quality, value1, value2
ITEMS = []


def item(i, t, name, des, res, v1=0, v2=0, quality=1):
    ITEMS.append((i, t, name, des, res, quality, v1, v2))


# Humans, one ID per realm in ascending order.
item(10100, 101, "稚童", "宗门新添的孩童，尚不能算作人手。放到「启蒙学堂」下方，可长成凡人。", "h_child", 1, 5)
item(10101, 101, "人类", "任意一名凡人或修士。", "h_human", 0, 0)
REALMS = [
    (10102, "凡人", "尚未踏入仙途的凡人，能劳作、采集、搏杀。与「引气丹」叠在一起，可踏入炼气期。", 2, 10),
    (10103, "炼气修士", "初引天地灵气入体，身轻力足。与「筑基丹」叠在一起，可突破筑基。", 4, 18),
    (10104, "筑基修士", "道基已成，寿元大增。与「凝金丹」叠在一起，可结成金丹。", 7, 30),
    (10105, "金丹真人", "金丹一成，可御剑千里。与「化婴丹」叠在一起，可破丹成婴。", 12, 48),
    (10106, "元婴真君", "元婴出窍，神游太虚。与「化神丹」叠在一起，可晋升化神。", 18, 75),
    (10107, "化神尊者", "神念通达，可感天地法则。与「炼虚丹」叠在一起，可踏入炼虚。", 26, 110),
    (10108, "炼虚大能", "化实为虚，一念千里。与「合体丹」叠在一起，可晋升合体。", 36, 160),
    (10109, "合体老祖", "法相与肉身合一，威压一方。与「大乘丹」叠在一起，可晋升大乘。", 50, 230),
    (10110, "大乘圣者", "大道将成，举手间山河变色。与「渡劫丹」叠在一起，可引动天劫。", 70, 320),
    (10111, "渡劫仙尊", "身负雷劫，只差一步便可飞升。与「飞升仙丹」叠在一起，可羽化登仙。", 95, 450),
    (10112, "飞升真仙", "历尽天劫，羽化登仙。宗门之名，从此流传万世。", 130, 640),
]
for i, n, d, a, h in REALMS:
    item(i, 101, n, d, "h_%d" % (i - 10100), a, h)

# Foods: the first number is both nourishment and sale price.
item(30101, 301, "野果", "山间随手可摘的果子，聊以充饥。", "f_yeguo", 2)
item(30102, 301, "灵谷", "吸收灵气长成的谷子，可直接果腹，也可在灶台上煮粥。", "f_linggu", 2)
item(30103, 301, "兽肉", "新鲜的兽肉，烤熟后更顶饱。", "f_shourou", 3)
item(30104, 301, "灵鱼", "灵湖里的游鱼，肉质鲜美。", "f_lingyu", 3)
item(30105, 301, "灵米粥", "两份灵谷熬成的热粥，养人又暖胃。孕育稚童时也少不了它。", "f_zhou", 6)
item(30106, 301, "烤肉", "柴火烤得焦香的兽肉，一份能顶大半日。", "f_kaorou", 7)
item(30107, 301, "灵鱼汤", "灵鱼与灵谷同煮的鲜汤。", "f_yutang", 8)
item(30108, 301, "灵果", "灵泉边结出的果子，清甜可口。", "f_lingguo", 4)
item(30109, 301, "干粮", "便于携带的干粮，远行探索时必不可少。", "f_ganliang", 5)
item(30110, 301, "百味灵宴", "汇集百味的宴席，足够一人饱食数年。", "f_lingyan", 24)
item(30111, 301, "灵果酿", "灵果与灵谷酿成的美酒，醇香养神。", "f_guoniang", 12)

# Materials.
item(2001, 2, "木材", "山林中伐来的木头，用途极广。", "m_mucai", 1)
item(2002, 2, "石块", "坚硬的山石，可砌灶、造炉、磨制石器。", "m_shikuai", 1)
item(2003, 2, "竹子", "青翠挺拔的竹子，可搭竹屋、做鱼竿。", "m_zhuzi", 1)
item(2004, 2, "兽皮", "剥下的兽皮，可制皮甲、弓弦和箱笼。", "m_shoupi", 2)
item(2005, 2, "兽骨", "坚韧的兽骨，可磨成鱼钩，也可卖给行商。", "m_shougu", 2)
item(2006, 2, "铁矿", "矿洞中采出的铁矿石，熔炼后可得铁锭。", "m_tiekuang", 3)
item(2007, 2, "铁锭", "熔炼好的铁锭，锻造的根本。", "m_tieding", 5)
item(2008, 2, "妖丹", "妖兽体内凝结的内丹，炼丹的要材。", "m_yaodan", 8)
item(2009, 2, "灵木", "深山中生长千年的灵木，木质如玉。", "m_lingmu", 4)
item(2010, 2, "玄铁", "以火晶反复淬炼的铁锭，坚不可摧。", "m_xuantie", 12)
item(2011, 2, "火晶", "蕴含地火之力的晶石。", "m_huojing", 10)
item(2012, 2, "陨铁", "天外坠落的奇铁，只在秘境与火山中可寻。", "m_yuntie", 20)
item(2013, 2, "龙鳞", "蛟龙褪下的鳞片，坚逾精钢，灵性充盈。", "m_longlin", 30)
item(2014, 2, "木板", "两份木材刨成的木板，可建学堂、打箱笼。", "m_muban", 3)
item(2015, 2, "青石砖", "两份石块凿成的方砖，可砌丹炉与学堂。", "m_qingzhuan", 3)

# Herbs.
item(30201, 302, "止血草", "外敷可止血疗伤。与一名人类叠在一起，生命上限+3。", "g_zhixue", 2)
item(30202, 302, "灵芝", "吸收日月精华的灵芝，筑基丹的主药。", "g_lingzhi", 5)
item(30203, 302, "朱果", "色如朱砂的异果。与一名人类叠在一起，攻击+2。", "g_zhuguo", 6)
item(30204, 302, "雪莲", "生于深山绝顶的雪莲，凝金丹的主药。", "g_xuelian", 10)
item(30205, 302, "紫灵参", "秘境中的千年人参，化婴丹的主药。", "g_zishen", 14)
item(30206, 302, "龙血草", "沾染龙血而生的灵草，化神丹的主药。", "g_longxue", 20)
item(30207, 302, "九叶灵芝", "九叶齐生的灵芝王，炼虚、合体之丹皆要用它。", "g_jiuye", 28)
item(30208, 302, "悟道花", "传说闻其香可悟大道，大乘以上丹药的主药。", "g_wudao", 40)
item(30209, 302, "清心草", "清心宁神的小草，引气丹的主药。", "g_qingxin", 2)

# Jade.
item(40101, 401, "玉璞", "尚未雕琢的玉石原石。", "j_yupu", 4)
item(40102, 401, "青玉", "温润的青玉，可琢成白玉，也可筑成聚灵泉。", "j_qingyu", 8)
item(40103, 401, "白玉", "洁白无瑕的美玉。云游仙人见之，或肯指点秘境所在。", "j_baiyu", 15)
item(40104, 401, "血玉", "沁有妖血的红玉，灵力暴烈。", "j_xueyu", 25)
item(40105, 401, "紫玉", "紫气萦绕的宝玉，合体、大乘之丹皆要用它。", "j_ziyu", 35)
item(40106, 401, "仙玉", "仙气凝成的玉髓，世间罕有。", "j_xianyu", 60)

# Ascension pills: taken by a human of the realm below (stack the pill with the human).
PILLS = [
    (30311, "引气丹", "引天地灵气入体的丹药，凡人服之可踏入炼气期。", 5),
    (30312, "筑基丹", "助炼气修士筑就道基的丹药。", 10),
    (30313, "凝金丹", "助筑基修士凝结金丹的丹药。", 18),
    (30314, "化婴丹", "助金丹真人破丹成婴的丹药。", 28),
    (30315, "化神丹", "助元婴真君晋升化神的丹药。", 40),
    (30316, "炼虚丹", "助化神尊者踏入炼虚的丹药。", 55),
    (30317, "合体丹", "助炼虚大能法体合一的丹药。", 75),
    (30318, "大乘丹", "助合体老祖晋升大乘的丹药。", 100),
    (30319, "渡劫丹", "助大乘圣者引动天劫的丹药。", 130),
    (30320, "飞升仙丹", "助渡劫仙尊渡过雷劫、羽化飞升的无上仙丹。", 180),
]
for i, n, d, v in PILLS:
    item(i, 303, n, d, "p_%d" % (i - 30300), v)

# Tools and buildings: the card on top of a stack, not used up by the work it keys.
item(201, 201, "石斧", "把一名人类拖到石斧上，可伐得木材；再添一份干粮，可入深林采得灵木。", "t_shifu", 3)
item(202, 201, "石镐", "把一名人类拖到石镐上，可采得石块；再添一份干粮，可深挖铁矿。", "t_shigao", 3)
item(203, 201, "猎弓", "把一名人类拖到猎弓上，可猎得兽肉；若先放一份兽肉作饵，会引来野狼。", "t_liegong", 5)
item(204, 201, "鱼竿", "把一名人类拖到鱼竿上，可钓得灵鱼。", "t_yugan", 4)
item(205, 201, "罗盘", "带上一名人类与干粮可寻得深山，带上野果可寻得山林，带上铁矿可寻得矿洞。", "t_luopan", 6)
item(206, 201, "丹炉", "炼丹之炉。在它下方放入药材与人类，可按丹方炼成丹药。", "t_danlu", 8)
item(207, 201, "灶台", "烧火做饭的灶台。在它下方放入食材与一名人类，可做出佳肴。", "t_zaotai", 4)
item(208, 201, "锻炉", "锻造兵甲的熔炉。在它下方放入材料与人类，可锻出兵器护甲。", "t_duanlu", 10)
item(209, 201, "琢玉台", "雕琢玉石的工台。在它下方放入玉石与一名人类，可琢出更好的宝玉。", "t_zhuoyu", 10)
item(210, 201, "铁剑", "寻常铁剑。与一名人类叠在一起，攻击+3。", "t_tiejian", 8)
item(211, 201, "皮甲", "兽皮缝制的护甲。与一名人类叠在一起，生命上限+12。", "t_pijia", 8)
item(212, 201, "玄铁剑", "玄铁铸就的重剑。与一名人类叠在一起，攻击+8。", "t_xuanjian", 20)
item(213, 201, "玄铁甲", "玄铁打造的宝甲。与一名人类叠在一起，生命上限+30。", "t_xuanjia", 20)
item(214, 201, "陨铁飞剑", "以陨铁炼成的飞剑，可御空杀敌。与一名人类叠在一起，攻击+20。", "t_feijian", 45)
item(215, 201, "龙鳞宝甲", "龙鳞编成的宝甲。与一名人类叠在一起，生命上限+80。", "t_longjia", 50)
item(216, 201, "寻龙盘", "能感应灵脉的宝盘。带上人类与干粮，可寻得秘境、火焰山乃至东海龙渊。", "t_xunlong", 20)
item(20101, 201, "竹屋", "宗门的第一间屋舍。在它下方放入灵米粥与两名人类，可孕育稚童。", "b_zhuwu", 4)
item(20102, 201, "启蒙学堂", "教化孩童的学堂。把稚童放在它下方，稚童可长成凡人。", "b_xuetang", 6)
item(20201, 201, "储物箱", "收纳杂物的箱笼。桌上每有一个，卡牌上限+5。", "b_xiangzi", 4)
item(20202, 201, "乾坤仓", "内有乾坤的仓房。桌上每有一座，卡牌上限+10。", "b_qiankun", 15)

# Places, worked by a human below them; each wears out after a number of yields.
item(1001, 10, "山林", "把一名人类放在山林下方，可采得木材、竹子、野果与草药。", "l_shanlin", 2)
item(1002, 10, "灵田", "把一名人类放在灵田下方，可耕种收获灵谷。", "l_lingtian", 3)
item(1003, 10, "矿洞", "把一名人类放在矿洞下方，可采得石块、铁矿与玉璞，偶有野狼出没。", "l_kuangdong", 3)
item(1006, 10, "深山", "把修士放在深山下方，可采得灵木、灵芝、雪莲与妖丹，但常有妖兽出没。", "l_shenshan", 5)
item(1007, 10, "秘境", "上古秘境，出产紫灵参、龙血草、陨铁等奇珍，凶兽盘踞。", "l_mijing", 10)
item(1008, 10, "火焰山", "地火喷涌之地，出产火晶与陨铁，火云豹横行。", "l_huoyan", 12)
item(1009, 10, "东海龙渊", "蛟龙栖息的深渊，出产龙鳞、九叶灵芝与悟道花。", "l_longyuan", 20)

# Visitors of the year change.
item(1004, 501, "行商", "每隔几年路过的行商。给他兽皮，换得玉璞；给他妖丹和兽骨，换得火晶；给他两碗灵米粥，他便留下一名流民做帮手。", "v_xingshang", 3)
item(1005, 501, "云游仙人", "云游四方的仙人。献上白玉，他会指点秘境；献上紫玉，赠你悟道花；领来稚童，他会收为弟子。", "v_xianren", 5)

# Self-running producers.
item(1101, 11, "聚灵泉", "汇聚灵气的泉眼，无需人看守，自行涌出灵草与灵果。", "o_lingquan", 0)
item(1102, 11, "灵兽栏", "圈养灵兽的兽栏，自行产出兽肉、兽皮与兽骨。", "o_shoulan", 0)
item(1103, 11, "聚宝灵脉", "一道小小的灵脉，自行凝出玉石与晶矿。", "o_lingmai", 0)

# Demon beasts: attack, hit points.
BEASTS = [
    (60101, "野狼", "成群出没的野狼，凡人勉强可敌。", 2, 8),
    (60102, "野猪", "皮糙肉厚的山猪，冲撞起来十分凶猛。", 2, 12),
    (60103, "赤焰狐", "口吐火星的妖狐，炼气修士方可一战。", 4, 18),
    (60104, "黑熊精", "修出灵智的黑熊，力大无穷。", 6, 30),
    (60105, "青鳞蟒", "盘踞秘境的巨蟒，毒牙致命。", 10, 50),
    (60106, "火云豹", "踏火而行的凶豹，来去如风。", 14, 75),
    (60107, "玄水蛟", "东海深渊中的恶蛟，只差一步便可化龙。", 20, 110),
    (60108, "九尾妖狐", "修行千年的妖狐，妖力滔天。", 30, 160),
]
for i, n, d, a, h in BEASTS:
    item(i, 601, n, d, "e_%d" % (i - 60100), a, h)

ITEM_BY_ID = {r[0]: r for r in ITEMS}


def name(i):
    return ITEM_BY_ID[i][2]


def ids(*xs):
    return "|".join(str(x) for x in xs) if xs else "0"


# ---------------------------------------------------------------- Compose1 (crafting)
# ID, type, unlock, show, time, compose_getID, compose_data, compose_human
# Rows whose needs contain another row's needs come first: the first satisfied row wins.
COMPOSE1 = []


def c1(i, t, unlock, show, time, get, data, human):
    COMPOSE1.append((i, t, unlock, show, time, get, data, human))


# 1 ascension: a human with the pill of its realm becomes the next realm.
for k, (pill, _, _, _) in enumerate(PILLS):
    c1(311 + k, 1, 0, 0, 8 + 4 * k, REALMS[k + 1][0], ids(REALMS[k][0], pill), 0)
# 2 buildings and tools
c1(301, 2, 0, 1, 10, 207, ids(2002, 2002, 2001), 1)              # 灶台
c1(302, 2, 0, 1, 8, 202, ids(2001, 2001, 2002), 1)               # 石镐
c1(303, 2, 0, 1, 15, 20101, ids(2003, 2003, 2003, 2001, 2001), 1)  # 竹屋
c1(328, 2, 0, 1, 12, 1002, ids(30102, 2001, 2002), 1)            # 灵田: a seed grain, a fence post, a boundary stone
c1(304, 2, 0, 1, 6, 201, ids(2001, 2002), 1)                     # 石斧
c1(305, 2, 0, 1, 15, 206, ids(2015, 2015, 2006, 2006), 1)        # 丹炉
c1(306, 2, 0, 1, 10, 203, ids(2003, 2003, 2001), 1)              # 猎弓
c1(307, 2, 1, 1, 8, 204, ids(2003, 2005), 1)                     # 鱼竿
c1(308, 2, 1, 1, 10, 205, ids(2007, 2014), 1)                    # 罗盘
c1(309, 2, 1, 1, 15, 208, ids(2002, 2002, 2002, 2011), 1)        # 锻炉
c1(310, 2, 1, 1, 15, 209, ids(2009, 2015, 2007), 1)              # 琢玉台
c1(321, 2, 0, 1, 15, 20102, ids(2014, 2014, 2015, 2015), 1)      # 启蒙学堂
c1(322, 2, 0, 1, 10, 20201, ids(2014, 2014, 2004), 1)            # 储物箱
c1(323, 2, 1, 1, 25, 20202, ids(2014, 2014, 2014, 2010, 40102), 2)  # 乾坤仓
c1(324, 2, 1, 1, 20, 216, ids(40103, 2010, 2008), 1)             # 寻龙盘
c1(325, 2, 1, 1, 20, 1101, ids(40102, 40102, 30202), 2)          # 聚灵泉
c1(326, 2, 1, 1, 20, 1102, ids(2014, 2014, 30103, 30103), 1)     # 灵兽栏
c1(327, 2, 1, 1, 30, 1103, ids(40103, 40103, 2012), 2)           # 聚宝灵脉
# 3 materials
c1(331, 3, 0, 1, 5, 2014, ids(2001, 2001), 1)                    # 木板
c1(332, 3, 0, 1, 5, 2015, ids(2002, 2002), 1)                    # 青石砖
c1(333, 3, 1, 1, 10, 2007, ids(2006, 2006, 2001), 1)             # 铁锭
c1(334, 3, 1, 1, 15, 2010, ids(2007, 2007, 2011), 1)             # 玄铁

# ---------------------------------------------------------------- Compose2 (special, keyed to the top card)
# ID, type, unlock, show, time, specialway_getID, needspecial, needIDS, needisDestory, needhuman
COMPOSE2 = []


def c2(i, t, unlock, show, time, get, special, need, destroy, human):
    COMPOSE2.append((i, t, unlock, show, time, get, str(special), need, destroy, human))


# 4 offspring
c2(3001, 4, 0, 0, 30, 10100, 20101, ids(30105), 1, 2)            # 竹屋: 灵米粥 + two humans -> 稚童
c2(3002, 4, 0, 0, 30, 10102, 20102, ids(10100), 1, 0)            # 学堂: 稚童 -> 凡人
c2(3003, 4, 1, 0, 20, 10103, 1005, ids(10100), 1, 0)             # 仙人 takes a 稚童 as disciple
# 5 gathering with a tool, one haul per worker placed: the rows with provisions before the plain one
c2(3010, 5, 1, 1, 20, 2009, 201, ids(30109), 1, 1)               # 石斧 + 干粮 -> 灵木
c2(3011, 5, 0, 1, 6, 2001, 201, ids(), 0, 1)                    # 石斧 -> 木材
c2(3012, 5, 0, 1, 20, 2006, 202, ids(30109), 1, 1)               # 石镐 + 干粮 -> 铁矿
c2(3013, 5, 0, 1, 6, 2002, 202, ids(), 0, 1)                    # 石镐 -> 石块
c2(3014, 5, 0, 1, 8, 30103, 203, ids(), 0, 1)                   # 猎弓 -> 兽肉 (bait row is below, category 11)
c2(3015, 5, 1, 1, 8, 30104, 204, ids(), 0, 1)                   # 鱼竿 -> 灵鱼
# 6 dishes on the stove
c2(3025, 6, 1, 1, 25, 30110, 207, ids(30105, 30106, 30107, 30202), 1, 1)  # 百味灵宴
c2(3020, 6, 0, 1, 8, 30105, 207, ids(30102, 30102), 1, 1)        # 灵米粥
c2(3021, 6, 1, 1, 8, 30106, 207, ids(30103, 2001), 1, 1)         # 烤肉
c2(3022, 6, 1, 1, 10, 30107, 207, ids(30104, 30102), 1, 1)       # 灵鱼汤
c2(3023, 6, 0, 1, 8, 30109, 207, ids(30103, 30102), 1, 1)        # 干粮
c2(3024, 6, 1, 1, 15, 30111, 207, ids(30108, 30108, 30102), 1, 1)  # 灵果酿
# 7 jade
c2(3030, 7, 1, 1, 10, 40102, 209, ids(40101, 40101), 1, 1)
c2(3031, 7, 1, 1, 15, 40103, 209, ids(40102, 40102, 2011), 1, 1)
c2(3032, 7, 1, 1, 20, 40104, 209, ids(40103, 40103, 2008), 1, 1)
c2(3033, 7, 1, 1, 25, 40105, 209, ids(40104, 40104, 2012), 1, 1)
c2(3034, 7, 1, 1, 30, 40106, 209, ids(40105, 40105, 2013), 1, 1)
c2(3035, 7, 1, 1, 5, 40101, 1004, ids(2004, 2004), 1, 0)          # 行商: hides for raw jade
# 8 elixirs in the furnace
c2(3040, 8, 0, 1, 15, 30311, 206, ids(30209, 30209, 30101), 1, 1)
c2(3041, 8, 0, 1, 20, 30312, 206, ids(30209, 30202, 30202, 2008), 1, 1)
c2(3042, 8, 0, 1, 25, 30313, 206, ids(30202, 30204, 2008), 1, 2)
c2(3043, 8, 0, 1, 30, 30314, 206, ids(30205, 30205, 2008, 2008, 40103), 1, 2)
c2(3044, 8, 0, 1, 35, 30315, 206, ids(30206, 30206, 2011, 2008, 2008), 1, 2)
c2(3045, 8, 0, 1, 40, 30316, 206, ids(30207, 30207, 40104, 2008), 1, 3)
c2(3046, 8, 0, 1, 45, 30317, 206, ids(30207, 2012, 40105, 2008), 1, 3)
c2(3047, 8, 0, 1, 50, 30318, 206, ids(30208, 40105, 2013, 2008), 1, 3)
c2(3049, 8, 0, 1, 60, 30320, 206, ids(30208, 30208, 40106), 1, 4)
c2(3048, 8, 0, 1, 55, 30319, 206, ids(30208, 40106, 2013), 1, 4)
c2(3050, 8, 1, 1, 10, 30208, 1005, ids(40105), 1, 0)             # 仙人: purple jade for an enlightenment flower
# 9 smithing
c2(3060, 9, 1, 1, 12, 210, 208, ids(2007, 2007, 2001), 1, 1)
c2(3061, 9, 1, 1, 12, 211, 208, ids(2004, 2004, 2004, 2007), 1, 1)
c2(3062, 9, 1, 1, 18, 212, 208, ids(2010, 2010, 2009), 1, 1)
c2(3063, 9, 1, 1, 18, 213, 208, ids(2010, 2010, 2004, 2004), 1, 1)
c2(3064, 9, 1, 1, 25, 214, 208, ids(2012, 2012, 40103, 2011), 1, 2)
c2(3065, 9, 1, 1, 30, 215, 208, ids(2013, 2013, 2013, 2010), 1, 2)
c2(3066, 9, 1, 1, 5, 2011, 1004, ids(2008, 2005), 1, 0)          # 行商: core and bone for a fire crystal
c2(3067, 4, 1, 0, 5, 10102, 1004, ids(30105, 30105), 1, 0)       # 行商: a wanderer joins for two bowls of porridge
# 10 places found on a journey
c2(3080, 11, 1, 0, 20, 60105, 205, ids(2008, 30109), 1, 2)       # 罗盘 tracking a demon core finds a python
c2(3070, 10, 1, 0, 20, 1006, 205, ids(30109), 1, 1)              # 罗盘 + 干粮 -> 深山
c2(3071, 10, 1, 0, 15, 1001, 205, ids(30101), 1, 1)              # 罗盘 + 野果 -> 山林
c2(3072, 10, 1, 0, 15, 1003, 205, ids(2006), 1, 1)               # 罗盘 + 铁矿 -> 矿洞
c2(3074, 10, 1, 0, 45, 1009, 216, ids(40104, 30109, 30109), 1, 3)  # 寻龙盘 -> 东海龙渊
c2(3075, 10, 1, 0, 35, 1008, 216, ids(2011, 30109, 30109), 1, 2)   # 寻龙盘 -> 火焰山
c2(3073, 10, 1, 0, 30, 1007, 216, ids(30109, 30109), 1, 2)       # 寻龙盘 -> 秘境
c2(3076, 10, 1, 0, 10, 1007, 1005, ids(40103), 1, 0)             # 仙人 points to a secret realm
# 11 beasts lured out
c2(3081, 11, 1, 0, 10, 60101, 203, ids(30103), 1, 1)             # 猎弓 with meat as bait lures a wolf
# the plain hunting row must come after its bait row
COMPOSE2.append(COMPOSE2.pop([r[0] for r in COMPOSE2].index(3014)))

# ---------------------------------------------------------------- Compose3 (boosts)
# ID, type, unlock, show, attribute, num, time, compose_data, compose_human
COMPOSE3 = [
    (5001, 0, 0, 0, 2, 3, 5, ids(30201), 1),
    (5002, 0, 0, 0, 1, 2, 8, ids(30203), 1),
    (5003, 0, 0, 0, 1, 3, 6, ids(210), 1),
    (5004, 0, 0, 0, 2, 12, 6, ids(211), 1),
    (5005, 0, 0, 0, 1, 8, 8, ids(212), 1),
    (5006, 0, 0, 0, 2, 30, 8, ids(213), 1),
    (5007, 0, 0, 0, 1, 20, 10, ids(214), 1),
    (5008, 0, 0, 0, 2, 80, 10, ids(215), 1),
]

# ---------------------------------------------------------------- producers
# ID, time, times, item1, weight1 ... item6, weight6
OUTPUT = []


def out(i, time, times, *pairs):
    flat = []
    for it, w in pairs:
        flat += [it, w]
    flat += [0, 0] * (6 - len(pairs))
    OUTPUT.append((i, time, times, *flat))


out(1001, 10, 8, (2001, 30), (2003, 18), (30101, 22), (30209, 12), (2002, 10), (30102, 12))
out(1002, 10, 14, (30102, 75), (30101, 10), (30108, 10), (30209, 10))
out(1003, 14, 8, (2002, 35), (2006, 30), (40101, 15), (2011, 5), (60101, 8), (2005, 7))
out(1006, 16, 8, (2009, 22), (30202, 22), (30204, 12), (2008, 8), (60102, 10), (60103, 8))
out(1007, 20, 8, (30205, 22), (30206, 12), (2012, 15), (30207, 6), (60105, 12), (60104, 10))
out(1008, 20, 6, (2011, 40), (2012, 12), (30206, 15), (30205, 10), (60106, 15), (2008, 8))
out(1009, 24, 6, (2013, 30), (30207, 20), (30208, 12), (30104, 20), (60107, 15), (60108, 4))
out(1101, 25, 12, (30209, 30), (30202, 20), (30201, 25), (30108, 25))
out(1102, 20, 10, (30103, 60), (2004, 25), (2005, 15))
out(1103, 30, 10, (40101, 40), (40102, 25), (2011, 20), (2012, 10), (40103, 5))

# ---------------------------------------------------------------- loot
FIGHT = [
    (60101, 30103, 100, 2004, 60, 2005, 30),
    (60102, 30103, 100, 30103, 60, 2004, 40),
    (60103, 2004, 100, 2008, 40, 30203, 25),
    (60104, 30103, 100, 2008, 60, 2005, 60),
    (60105, 2008, 100, 2004, 60, 30206, 25),
    (60106, 2011, 100, 2008, 100, 2004, 50),
    (60107, 2013, 100, 2008, 100, 30207, 30),
    (60108, 2008, 100, 30208, 60, 40106, 30),
]

# ---------------------------------------------------------------- packs
# BagPrice: ID, name, res, price, type, times
BAG_PRICE = [
    (101, "天地玄黄", "k_tiandi", 6, 1, 4),
    (102, "道法自然", "k_daofa", 15, 2, 3),
    (103, "珍馐美肴", "k_zhenxiu", 15, 3, 4),
    (104, "仙草灵药", "k_xiancao", 25, 4, 4),
    (105, "晶脉华宝", "k_jingmai", 40, 5, 4),
    (106, "远行创险", "k_yuanxing", 50, 6, 4),
    (107, "锤金熔铸", "k_chuijin", 45, 7, 4),
]
# Bag: ID, type, itemID, itemName, weight, stage
BAG = []


def bag(i, t, it, w, stage=1):
    BAG.append((i, t, it, name(it), w, stage))


# 101-103 are the first pack: a human, a forest to work and something to eat.
bag(101, 1, 10102, 14)
bag(102, 1, 1001, 8)
bag(103, 1, 30102, 14)
bag(104, 1, 2001, 20)
bag(105, 1, 2002, 18)
bag(106, 1, 2003, 14)
bag(107, 1, 30101, 20)
bag(108, 1, 30209, 6)
bag(109, 1, 1002, 5)
bag(110, 1, 30201, 6, 2)
bag(111, 1, 2004, 5, 3)

bag(201, 2, 1001, 30)
bag(202, 2, 1002, 30)
bag(203, 2, 1003, 20)
bag(204, 2, 1101, 6)
bag(205, 2, 1102, 8)
bag(206, 2, 1006, 12, 2)
bag(207, 2, 1103, 3, 5)

bag(301, 3, 30101, 30)
bag(302, 3, 30102, 30)
bag(303, 3, 30103, 20)
bag(304, 3, 30104, 15)
bag(305, 3, 30108, 10, 2)
bag(306, 3, 30109, 8, 2)
bag(307, 3, 30105, 6, 3)
bag(308, 3, 30106, 5, 4)

bag(401, 4, 30201, 25)
bag(402, 4, 30209, 25)
bag(403, 4, 30202, 20)
bag(404, 4, 30203, 10, 2)
bag(405, 4, 30204, 8, 3)
bag(406, 4, 30205, 5, 4)
bag(407, 4, 30206, 3, 5)
bag(408, 4, 30207, 2, 6)

bag(501, 5, 40101, 30)
bag(502, 5, 2006, 30)
bag(503, 5, 40102, 12, 2)
bag(504, 5, 2011, 10, 2)
bag(505, 5, 40103, 5, 4)
bag(506, 5, 2012, 3, 5)
bag(507, 5, 40104, 2, 6)

bag(601, 6, 60101, 15)
bag(602, 6, 60102, 12)
bag(603, 6, 30109, 15)
bag(604, 6, 1006, 10)
bag(605, 6, 205, 5)
bag(616, 6, 10102, 8)
bag(617, 6, 30202, 8)
bag(618, 6, 2008, 6)
bag(619, 6, 30204, 5, 2)
bag(607, 6, 60103, 8, 2)
bag(608, 6, 60104, 6, 3)
bag(609, 6, 1007, 4, 4)
bag(610, 6, 60105, 5, 4)
bag(611, 6, 216, 2, 5)
bag(612, 6, 1008, 3, 5)
bag(613, 6, 30208, 2, 6)
bag(614, 6, 60108, 2, 7)
bag(615, 6, 1009, 2, 7)

bag(701, 7, 2006, 30)
bag(702, 7, 2007, 20)
bag(703, 7, 2011, 10, 2)
bag(704, 7, 210, 8, 2)
bag(705, 7, 211, 8, 2)
bag(706, 7, 2010, 8, 3)
bag(707, 7, 2012, 3, 5)
bag(708, 7, 212, 3, 5)
bag(709, 7, 2013, 2, 7)

# ---------------------------------------------------------------- tasks
TASK = [
    (101, "在商店购买一个「天地玄黄」卡包", 6),
    (102, "点击桌上的「天地玄黄」卡包，将它打开", 6),
    (103, "把凡人拖到「山林」上，让他在山林中采集", 8),
    (104, "把木材和石块叠在一起，再把一名人类拖到最下面，合成「石斧」", 10),
    (105, "把一名人类拖到「灵田」上，开始耕种（灵谷、木材、石块和一名人类可合成灵田）", 10),
    (106, "打开配方书，在「设施」中选中「灶台」，勾选「固定到界面」", 6),
    (107, "按配方合成「灶台」：两份石块、一份木材和一名人类", 12),
    (108, "用三份竹子、两份木材和一名人类合成「竹屋」", 15),
    (109, "把灵米粥和两名人类拖到「竹屋」上，开始孕育稚童", 20),
]
TASK_PILLS = [20, 30, 40, 60, 80, 100, 130, 160, 200, 300]
for k, (pill, n, _, _) in enumerate(PILLS):
    TASK.append((110 + k, "在丹炉中炼成一颗「%s」" % n, TASK_PILLS[k]))

# ---------------------------------------------------------------- years
# ID, year, time, card, satiety, tradingRowTimes, godTimes
YEAR_ROWS = [
    ("1;2", 90, 16, 2), ("3;3", 100, 20, 2), ("4;8", 110, 24, 3), ("9;12", 120, 28, 3),
    ("13;16", 120, 32, 4), ("17;20", 130, 36, 5), ("21;25", 130, 40, 6), ("26;30", 140, 44, 7),
    ("31;35", 140, 48, 8), ("36;40", 150, 52, 9), ("41;45", 150, 56, 10), ("46;50", 160, 60, 12),
    ("51;60", 160, 64, 14), ("61;9999", 180, 70, 16),
]
YEAR = [(101 + k, y, t, c + 2, s, 3, 5) for k, (y, t, c, s) in enumerate(YEAR_ROWS)]

# ---------------------------------------------------------------- Compose (design sheet; not read by the game)
COMPOSE = []
for r in COMPOSE1:
    mats = {}
    for p in ([] if r[6] == "0" else r[6].split("|")):
        mats[int(p)] = mats.get(int(p), 0) + 1
    pairs = [(name(k), str(v)) for k, v in mats.items()]
    if r[7]:
        pairs.append(("人类", str(r[7])))
    pairs = pairs[:5] + [("", "")] * (5 - len(pairs[:5]))
    flat = [x for p in pairs for x in p]
    COMPOSE.append((r[0], r[1], name(r[5]), str(r[4]), *flat))

TABLES = {
    "Item": (["ID", "type", "name", "des", "res", "quality", "value1", "value2"], ITEMS),
    "ItemType": (["type", "downType"], ITEM_TYPES),
    "Bag": (["ID", "type", "itemID", "itemName", "weight", "stage"], BAG),
    "BagPrice": (["ID", "name", "res", "price", "type", "times"], BAG_PRICE),
    "Compose": (["ID", "type", "itemName", "time"] +
                [c for k in range(1, 6) for c in ("material%d" % k, "value%d" % k)], COMPOSE),
    "Compose1": (["ID", "type", "unlock", "show", "time", "compose_getID", "compose_data", "compose_human"],
                 COMPOSE1),
    "Compose2": (["ID", "type", "unlock", "show", "time", "specialway_getID", "needspecial", "needIDS",
                  "needisDestory", "needhuman"], COMPOSE2),
    "Compose3": (["ID", "type", "unlock", "show", "attribute", "num", "time", "compose_data", "compose_human"],
                 COMPOSE3),
    "Output": (["ID", "time", "times"] + [c for k in range(1, 7) for c in ("item%d" % k, "weight%d" % k)], OUTPUT),
    "Fight": (["ID", "dropID1", "probability1", "dropID2", "probability2", "dropID3", "probability3"], FIGHT),
    "Task": (["ID", "taskDes", "reward"], TASK),
    "Year": (["ID", "year", "time", "card", "satiety", "tradingRowTimes", "godTimes"], YEAR),
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "data")
    os.makedirs(out_dir, exist_ok=True)
    for table, (header, rows) in TABLES.items():
        with open(os.path.join(out_dir, table + ".csv"), "w", encoding="utf-8", newline="") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(header)
            for r in rows:
                assert len(r) == len(header), (table, r)
                w.writerow(r)
    print("wrote %d tables to %s" % (len(TABLES), out_dir))


if __name__ == "__main__":
    main()
