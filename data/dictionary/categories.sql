-- Storage tabs: 0 is the general storage, the others are collections whose
-- items carry the collection's id in their category column.
INSERT INTO categories (id, "order", picture, name_ru, name_en) VALUES
  (0, 0, 'cat-storage', 'Общий склад', 'General storage'),
  (1, 1, 'cat-coins', 'Монеты мира', 'World coins'),
  (2, 2, 'cat-stamps', 'Почтовые марки', 'Postage stamps'),
  (3, 3, 'cat-retro', 'Ретро-техника', 'Retro gadgets'),
  (4, 4, 'cat-sea', 'Морская коллекция', 'Sea collection'),
  (5, 5, 'cat-toys', 'Старые игрушки', 'Old toys'),
  (6, 6, 'cat-weapons', 'Старинное оружие', 'Antique weapons'),
  (7, 7, 'cat-space', 'Инопланетные находки', 'Alien finds');
