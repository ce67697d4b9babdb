"""Tests of the level-chunk tools: the chunk sources' reader and its rules, the run's motion the
chunks are designed with, and the search that proves a chunk can be crossed, checked against
trying every press sequence one by one. Standard library only (CTest: chunk_tools)."""
import os
import sys
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools"))
from runa_data import chunk_physics as P  # noqa: E402
from runa_data import chunk_search as Q  # noqa: E402
from runa_data import chunk_source as S  # noqa: E402


def chunk(body, name="rio_easy_02", width=1024):
    return S.parse("rio", "chunk %s %d\n%s\n" % (name, width, body))[0]


def entities(body):
    return chunk(body).json()["layers"][0]["entities"]


class SourceTest(unittest.TestCase):
    def test_things_stand_where_their_pictures_are_drawn(self):
        # (source line, the entity the chunk file gets): boxes centred on x, feet on the street
        # (y 685) or on the height after "+"; the game's own shifts undone in the file.
        cases = [
            ("castle 1000", {"bounds": {"x": 950, "y": 600, "w": 100, "h": 80}, "offset": {"x": 0, "y": 0},
                             "name": "", "tag": 5}),
            ("fan 500+150", {"bounds": {"x": 480, "y": 443, "w": 40, "h": 142}, "offset": {"x": 0, "y": 0},
                             "name": "", "tag": 1000}),
            ("kiosk 700", {"bounds": {"x": 600, "y": 483, "w": 200, "h": 190}, "offset": {"x": 10, "y": 122},
                           "name": "kyosk.png", "tag": 4}),
            ("booth 300", {"bounds": {"x": 250, "y": 473, "w": 100, "h": 212}, "offset": {"x": -30, "y": 11},
                           "name": "", "tag": 11}),
            ("dove 300+100", {"bounds": {"x": 270, "y": 535, "w": 60, "h": 50}, "offset": {"x": 0, "y": 0},
                              "name": "", "tag": 9}),
            ("dolphin 400", {"bounds": {"x": 370, "y": 715, "w": 60, "h": 120}, "offset": {"x": 0, "y": 0},
                             "name": "", "tag": 21}),
            ("stump 400", {"bounds": {"x": 357, "y": 607, "w": 86, "h": 78}, "offset": {"x": 12, "y": 15},
                           "name": "prop_stump.png", "tag": 18}),
            ("tentfront 400", {"bounds": {"x": 270, "y": 485, "w": 260, "h": 200}, "offset": {"x": 20, "y": 40},
                               "name": "", "tag": 14, "type": 2}),
            ("seeds 100", {"bounds": {"x": 80, "y": 595, "w": 40, "h": 40}, "offset": {"x": 0, "y": 0},
                           "name": "", "tag": 3}),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(entities("street 0-1024\n" + line)[-1], expected)

    def test_a_castle_and_a_waiting_fan_stand_on_the_street_once_the_game_shifts_them(self):
        for kind, shift in (("castle", S.CASTLE_SHIFT), ("fan", -S.FAN_SHIFT)):
            with self.subTest(kind=kind):
                made = chunk("street 0-1024\n%s 500" % kind).things[0]
                self.assertEqual(made.file_y + shift + made.box[3], P.STREET)

    def test_seeds_follow_rows_and_arcs(self):
        row = [t.box for t in chunk("seeds 100-212").things]
        self.assertEqual([(x + 20, P.STREET - (y + 20)) for x, y, _w, _h in row],
                         [(100, 70), (156, 70), (212, 70)])
        arc = [t.box for t in chunk("seeds 100-300+30^200/100").things]
        self.assertEqual([(x + 20, P.STREET - (y + 20)) for x, y, _w, _h in arc],
                         [(100, 100), (200, 300), (300, 100)])

    def test_the_street_is_laid_in_pieces_that_end_on_its_ends(self):
        made = chunk("street 0-1280 1536-2816", width=2816)
        tiles = [t.box[0] for t in made.layout() if t.kind == "street"]
        self.assertEqual(tiles, [0, 512, 768, 1536, 2048, 2304])
        self.assertEqual(made.gaps, [(1280, 1536)])

    def test_water_lies_behind_a_gap_and_a_river_in_front_where_nobody_lands(self):
        plain = chunk("street 0-512 768-1024").layout()
        self.assertEqual([(t.kind, t.tag, t.layer_type) for t in plain if t.kind in ("water", "river")],
                         [("water", 0, 0)])
        river = chunk("street 0-512 768-1024\nriver 512-768").layout()
        strip = [t for t in river if t.kind == "river"]
        self.assertEqual([(t.tag, t.layer_type, t.box[1]) for t in strip], [(1, 2, S.RIVER_BOX_Y)])
        self.assertGreater(S.RIVER_BOX_Y, P.FALL_OUT + P.HERO_H)

    def test_a_source_that_cannot_be_read_names_its_line(self):
        cases = [
            ("castle 100", "before any chunk"),
            ("chunk rio_easy_02 1024\nstreet 0-", "line 2"),
            ("chunk rio_easy_02 1024\nstreet 600-100", "runs backwards"),
            ("chunk rio_easy_02 1024\ntrampoline 300", "unknown word"),
            ("chunk rio_easy_02 1024\ndress palm 300", "dress takes"),
            ("chunk rio_easy_02 1024\nledge 100-356", "a ledge is"),
            ("chunk sp_easy_02 1024", "not a chunk name of rio"),
            ("chunk rio_easy_02", "a name and a width"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(S.SourceError) as caught:
                    S.parse("rio", text)
                self.assertIn(message, str(caught.exception))

    def test_the_rules_every_chunk_keeps(self):
        cases = [
            ("street 0-1024", 1000, "not a multiple of 128"),
            ("street 128-1024", 1024, "must run from 0"),
            ("street 0-384 512-1024", 1024, "at least 512 long"),
            ("street 0-1024\ncastle 200", 1024, "within 320 of the chunk's ends"),
            ("street 0-512 640-1152\ncastle 576", 1152, "stands over a gap"),
            ("street 0-1024\ncastle 500+100", 1024, "stands on nothing"),
            ("street 0-1024\nfan 950", 1024, "too near the end to be counted"),
            ("street 0-1536\ncan 700+100", 1536, "within 900 of the chunk's end"),
            ("street 0-1024\nriver 300-400", 1024, "not a gap"),
            # The street hides the dressing's foot: over a gap the water would not.
            ("street 0-512 640-1152\ndress umbrella 480", 1152, "not all behind the street"),
        ]
        for body, width, message in cases:
            with self.subTest(body=body):
                self.assertTrue(any(message in p for p in S.problems(chunk(body, width=width))),
                                S.problems(chunk(body, width=width)))
        fine = chunk("street 0-1024\nledge 400-656+100\ncastle 500+100\nfan 600 800", width=1024)
        self.assertEqual(S.problems(fine), [])

    def test_every_chunk_the_level_table_names_is_written_and_keeps_the_rules(self):
        files = S.level_files()
        wanted = S.wanted_names()
        self.assertEqual({c: {n for n, _j in files[c]} for c in S.CITIES}, wanted)
        self.assertEqual(sum(len(v) for v in wanted.values()), 81)


class MotionTest(unittest.TestCase):
    def test_a_jump_and_a_double_jump_rise_as_speed_and_gravity_say(self):
        # From -18 under 0.8 a frame the box rises 18 + 17.2 + ... + 0.4 = 211.6; a double jump at
        # the top adds 14.4 + 13.6 + ... + 0.8 = 136.8 (the first step of each is taken whole).
        single = P.jump_arc(6.0)
        self.assertAlmostEqual(P.STAND_Y - min(y for _x, y in single), 211.6, places=3)
        top = min(range(len(single)), key=lambda i: single[i][1])
        double = P.jump_arc(6.0, double_at=top)
        self.assertAlmostEqual(P.STAND_Y - min(y for _x, y in double), 211.6 + 136.8, places=2)

    def test_a_glide_settles_to_sinking_while_held_and_climbing_while_lifted(self):
        for held, settled in ((True, 4.2), (False, -7.8)):
            vy = 0.0
            for _ in range(200):
                vy = P.steer(P.f32(vy + P.GLIDE_GRAVITY), held)
            with self.subTest(held=held):
                self.assertAlmostEqual(vy, settled, places=4)

    def test_the_run_speed_climbs_every_frame_up_to_its_cap(self):
        # From standing: the first frame does not move, the second moves 0.36, the third 0.72.
        self.assertAlmostEqual(P.run_speed_at(1.0), 6.0015, places=4)
        self.assertEqual(P.run_speed_at(400000.0), P.SPEED_CAP)
        speed = 16.9996
        self.assertEqual(P.next_speed(speed), P.SPEED_CAP)
        self.assertGreater(P.next_speed(26.0, bottle=True), 26.0)

    def test_a_ball_hops_300_high_while_it_rolls_in_and_a_bird_flies_at_its_speed(self):
        run = P.Run(-2000.0, 6.0, 3000.0)
        ball = P.Mover("ball", (2000, 629, 56, 56), {}).track(run, 0)
        heights = [629 - ball[i][1] for i in range(len(run.xs))]
        self.assertAlmostEqual(max(heights), 300.0, places=1)
        dove = P.Mover("dove", (2000, 500, 60, 50), {"bird_speed": 0.5}).track(run, 0)
        moving = [i for i in range(1, len(run.xs)) if dove[i][0] != dove[i - 1][0]]
        self.assertAlmostEqual(dove[moving[1]][0] - dove[moving[1] + 1][0], 5.5, places=4)


def count_by_trying(course):
    """Every press sequence tried frame by frame, the way the game steps: how many cross."""
    end = course.end

    def walk(t, state, last):
        if t > end:
            return 1 if Q.crossed_on_foot(state) else 0
        total = 0
        out = Q.step_on_foot(course, t, state, False)
        if out is not None:
            total += walk(t + 1, out[0], last)
        if t - last >= 2:
            out = Q.step_on_foot(course, t, state, True)
            if out is not None and out[1]:
                total += walk(t + 1, out[0], t)
        return total

    return walk(Q.first_input_frame(course), Q.start_state(course), -10)


class SearchTest(unittest.TestCase):
    COURSES = [
        ("flat street", "street 0-640", 640, 17.0, {}),
        ("a castle", "street 0-768\ncastle 420", 768, 17.0, {}),
        ("a booth that needs the double jump", "street 0-1280\nbooth 520", 1280, 17.0, {}),
        ("a canal", "street 0-384 640-896", 896, 17.0, {}),
        ("a slab to land on", "street 0-768\nledge 256-512+120", 768, 17.0, {}),
        ("a dove flying in", "street 0-896\ndove 700+90", 896, 17.0, {"bird_speed": 4.5}),
        ("the drop-in at the run's start", "street 0-256", 256, 6.0, "run start"),
    ]

    def course(self, body, width, speed, sample):
        run_start = sample == "run start"
        return Q.Course(chunk(body, width=width), speed, {} if run_start else sample, P.RUN, run_start)

    def test_the_count_is_every_sequence_that_crosses(self):
        for title, body, width, speed, sample in self.COURSES:
            with self.subTest(course=title):
                course = self.course(body, width, speed, sample)
                result = Q.cross(course)
                self.assertGreater(result.count, 0)
                self.assertEqual(result.count, count_by_trying(course))

    def test_the_way_with_fewest_taps_crosses_when_run_again(self):
        for title, body, width, speed, sample in self.COURSES:
            with self.subTest(course=title):
                course = self.course(body, width, speed, sample)
                result = Q.cross(course)
                _path, crossed, used = Q.replay(course, result.presses())
                self.assertTrue(crossed)
                self.assertEqual(used, [frame for frame, _what in result.presses()])

    def test_what_cannot_be_crossed_counts_none(self):
        cases = [("a canal wider than any jump", "street 0-512 2304-2816", 2816, 17.0),
                 ("a castle at the start, too close to jump", "street 0-768\ncastle 60", 768, 17.0)]
        for title, body, width, speed in cases:
            with self.subTest(course=title):
                result = Q.cross(self.course(body, width, speed, {}))
                self.assertEqual((result.count, result.witness), (0, None))

    def test_what_the_crossings_reach(self):
        made = chunk("street 0-1024\nledge 300-556+420\nfan 420+420 880\nledge 600-856+200\nfan 700+200",
                     width=1024)
        result = Q.cross(Q.Course(made, 17.0, {}), lines=True)
        high, street, slab = [t.box for t in made.things]
        self.assertEqual((result.reaches(high), result.reaches(street), result.reaches(slab)), (False, True, True))

    def test_a_glide_crosses_under_a_kite_and_lands_near_the_street(self):
        made = S.parse("rio", "chunk rio_special_01 2048\nstreet 0-2048\nkite 1200+330\n")[0]
        course = Q.Course(made, 9.0, {}, P.KITE)
        result = Q.glide(course)
        self.assertGreater(result.count, 0)
        path, crossed, _used = Q.replay(course, result.presses())
        self.assertTrue(crossed)
        self.assertLessEqual(P.STAND_Y - path[-1][1], Q.GLIDE_LANDING)

    def test_the_speeds_a_city_meets_rise_with_the_tiers(self):
        speeds = Q.city_speeds(S.load("rio"))
        self.assertEqual(speeds["easy"], (P.START_SPEED, P.SPEED_CAP))
        self.assertLess(speeds["medium"][0], speeds["hard"][0])
        self.assertLess(speeds["can"][0], speeds["special"][0])
        self.assertEqual(speeds["bottle"], (speeds["special"][0] + P.BOTTLE_BOOST, P.SPEED_CAP + P.BOTTLE_BOOST))


if __name__ == "__main__":
    unittest.main()
